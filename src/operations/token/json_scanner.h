// The tokens of JSON text (RFC 8259), and the position that ends every failure.
#pragma once

#include <cstdint>
#include <forward_list>
#include <string>
#include <string_view>

#include "model/json_value.h"
#include "support/byte_cursor.h"
#include "support/result.h"

namespace tokenseal {

// The strings that it gives live as long as the scanner and its text. After a failure it is of no
// further use.
class JsonScanner {
 public:
  explicit JsonScanner(std::string_view text) : cursor_(text) {}

  void skip_whitespace() { cursor_.take_while(is_whitespace); }
  bool at_end() const { return cursor_.at_end(); }

  // Skips whitespace and shows the next byte. The end fails with "EOF while parsing {what}".
  Result<std::uint8_t> peek(std::string_view what) {
    skip_whitespace();
    if (const auto byte = cursor_.peek()) return *byte;
    return end_of_input(what);
  }

  // Consumes the byte that `peek` showed.
  void skip() { cursor_.next(); }

  // Each of these starts at the token's first byte.
  Result<void> scan_literal(std::string_view literal);
  Result<JsonNumber> scan_number();
  Result<std::string_view> scan_string();

  // "JSON error: {message} at line L column C", counting the bytes consumed so far.
  [[gnu::cold]] Failure error(std::string_view message) const;

  // The same, counting the next byte too: the one that was not expected.
  [[gnu::cold]] Failure error_at_next(std::string_view message);

 private:
  [[gnu::cold]] Failure end_of_input(std::string_view what) const;
  Result<std::string_view> scan_digits();
  Result<std::string_view> scan_rest_of_string(std::string_view start);
  Result<std::uint8_t> next_in_string();
  Result<char32_t> scan_escape();
  Result<char32_t> scan_unicode_escape();
  Result<char32_t> scan_code_unit();

  ByteCursor cursor_;
  std::forward_list<std::string> unescaped_;  // the strings that are not views of the text
};

}  // namespace tokenseal
