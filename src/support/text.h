// Building the texts of errors.
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tokenseal {

namespace detail {
inline std::string_view as_text(std::string_view text) { return text; }
std::string as_text(std::integral auto number) { return std::to_string(number); }
std::string fill_in(std::string_view pattern, std::initializer_list<std::string_view> values);
}  // namespace detail

// Replaces each "{}" of `pattern` with the next value, a text or an integer. A "{}" inside a value,
// or one for which no value is left, stays as it is.
template <typename... Values>
std::string fill_in(std::string_view pattern, const Values&... values) {
  return detail::fill_in(pattern, {std::string_view(detail::as_text(values))...});
}

// UTF-8 `text` between double quotes, with escapes for all that would not show as itself.
std::string quoted_literal(std::string_view text);

}  // namespace tokenseal
