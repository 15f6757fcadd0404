// A Node-API call and the text of its failure, in one line.
#pragma once

#include <node_api.h>

#include <string_view>

#include "support/result.h"

namespace tokenseal {

// Fails with the host's status unless that is OK. The reason is filled in only then.
template <typename... Values>
[[gnu::always_inline]] inline Result<void> check(napi_status status, std::string_view pattern = "",
                                                 const Values&... values) {
  if (status == napi_ok) [[likely]] {
    return {};
  }
  return fail(status_from_code(status), pattern, values...);
}

}  // namespace tokenseal
