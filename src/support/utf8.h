// UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "support/byte_cursor.h"

namespace tokenseal {

struct CodePointRange {
  char32_t first;
  char32_t last;

  constexpr bool contains(char32_t code_point) const {
    return code_point >= first && code_point <= last;
  }
};

inline constexpr CodePointRange HIGH_SURROGATES = {0xD800, 0xDBFF};
inline constexpr CodePointRange LOW_SURROGATES = {0xDC00, 0xDFFF};

inline bool is_in(std::span<const CodePointRange> ranges, char32_t code_point) {
  return std::ranges::any_of(ranges, [=](auto range) { return range.contains(code_point); });
}

// Reads one character, or nothing where the bytes are malformed. Unless the cursor is at its end,
// at least one byte is consumed either way.
std::optional<char32_t> read_code_point(ByteCursor& cursor);

bool is_valid_utf8(std::string_view bytes);

// `code_point` must be a Unicode scalar value.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace tokenseal
