// Each target defines `test_one`, which states its properties with `require`.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/json_writer.h"
#include "support/utf8.h"

namespace tokenseal {

void test_one(std::string_view input);

inline void require(bool property) {
  if (!property) std::abort();
}

// A failure must be fit to become a JavaScript message.
template <typename T>
bool succeeded(const Result<T>& result) {
  require(result || (!result.error().reason.empty() && is_valid_utf8(result.error().reason)));
  return result.has_value();
}

}  // namespace tokenseal

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  tokenseal::test_one({reinterpret_cast<const char*>(data), size});
  return 0;
}
