// The tokens of JSON text (RFC 8259), and the position that ends every failure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/json_value.h"
#include "support/byte_cursor.h"
#include "support/result.h"

namespace tokenseal {

// After a failure the scanner is of no further use.
class JsonScanner {
 public:
  explicit JsonScanner(std::string_view text) : cursor_(text) {}

  void skip_whitespace() { cursor_.take_while(is_whitespace); }
  bool at_end() const { return cursor_.at_end(); }

  // Skips whitespace and shows the next byte. The end fails with "EOF while parsing {what}".
  Result<std::uint8_t> peek(std::string_view what);

  // Consumes the byte that `peek` showed.
  void skip() { cursor_.next(); }

  // Each of these starts at the token's first byte.
  Result<void> scan_literal(std::string_view literal);
  Result<JsonNumber> scan_number();
  Result<std::string> scan_string();

  // "JSON error: {message} at line L column C", counting the bytes consumed so far.
  [[gnu::cold]] Failure error(std::string_view message) const;

  // The same, counting the next byte too: the one that was not expected.
  [[gnu::cold]] Failure error_at_next(std::string_view message);

 private:
  Result<std::string_view> scan_digits();
  Result<std::uint8_t> next_in_string();
  Result<char32_t> scan_escape();
  Result<char32_t> scan_unicode_escape();
  Result<char32_t> scan_code_unit();

  ByteCursor cursor_;
};

}  // namespace tokenseal
