// Whatever reads as JSON, written and read again, is the same value.
#include <algorithm>
#include <bit>

#include "fuzzer.h"
#include "operations/token/json_reader.h"

namespace tokenseal {
namespace {

// Arrays and objects recurse through this overload, so it has to be visible before them; otherwise
// nested values would bind to the generic one below.
bool same(const JsonValue& a, const JsonValue& b);

bool same(const auto& a, const auto& b) { return a == b; }

// Bits are compared because == takes 0.0 and -0.0 for equal, which would hide a lost sign.
bool same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool same(const JsonArray& a, const JsonArray& b) {
  return std::ranges::equal(a, b, [](auto& x, auto& y) { return same(x, y); });
}

// Members are compared by position, so a changed order fails as much as a changed value.
bool same(const JsonObject& a, const JsonObject& b) {
  return std::ranges::equal(a.members(), b.members(), [](auto& x, auto& y) {
    return x.name == y.name && same(x.value, y.value);
  });
}

template <typename... Types>
bool same(const std::variant<Types...>& a, const std::variant<Types...>& b) {
  // The index goes first: std::get throws if b holds another alternative.
  return a.index() == b.index() &&
         std::visit([&]<typename T>(const T& held) { return same(held, std::get<T>(b)); }, a);
}

bool same(const JsonValue& a, const JsonValue& b) { return same(a.data, b.data); }

Result<JsonValue> read(std::string_view text) {
  return read_document(text, [](JsonReader& reader) { return reader.read_value(); });
}

}  // namespace

void test_one(std::string_view input) {
  const auto value = read(input);
  if (!succeeded(value)) return;
  require(is_valid_utf8(input));
  std::string written;
  write_json_value(written, *value);
  const auto again = read(written);
  // Refusing the writer's own output counts as a failure too.
  require(again && same(*value, *again));
}

}  // namespace tokenseal
