#include "support/text.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "support/byte_cursor.h"
#include "support/utf8.h"

namespace tokenseal {
namespace {

// Controls, spaces other than the blank, format characters, the common blocks of combining marks,
// private use and noncharacters.
constexpr auto UNPRINTABLE = std::to_array<CodePointRange>({
    {0x0000, 0x001F}, {0x007F, 0x00A0}, {0x00AD, 0x00AD},    {0x0300, 0x036F}, {0x0483, 0x0489},
    {0x0591, 0x05BD}, {0x0600, 0x0605}, {0x0610, 0x061A},    {0x061C, 0x061C}, {0x064B, 0x065F},
    {0x1680, 0x1680}, {0x180B, 0x180F}, {0x1AB0, 0x1AFF},    {0x1DC0, 0x1DFF}, {0x2000, 0x200F},
    {0x2028, 0x202F}, {0x205F, 0x206F}, {0x20D0, 0x20FF},    {0x3000, 0x3000}, {0x3099, 0x309A},
    {0xE000, 0xF8FF}, {0xFDD0, 0xFDEF}, {0xFE00, 0xFE0F},    {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
    {0xFFF0, 0xFFFB}, {0xFFFE, 0xFFFF}, {0xE0000, 0x10FFFF},
});

void append_quoted(std::string& out, char32_t code_point) {
  constexpr std::u32string_view ESCAPED(U"\"\\\t\n\r\0", 6);
  constexpr std::string_view ESCAPES = "\"\\tnr0";
  if (const size_t index = ESCAPED.find(code_point); index != std::u32string_view::npos) {
    out += {'\\', ESCAPES[index]};
  } else if (is_in(UNPRINTABLE, code_point)) {
    std::array<char, 8> digits{};
    char* end = std::to_chars(digits.begin(), digits.end(), std::uint32_t{code_point}, 16).ptr;
    out.append("\\u{").append(digits.begin(), end).append("}");
  } else {
    append_utf8(out, code_point);
  }
}

}  // namespace

std::string detail::fill_in(std::string_view pattern,
                            std::initializer_list<std::string_view> values) {
  std::string out;
  for (const std::string_view value : values) {
    const size_t placeholder = pattern.find("{}");
    if (placeholder == std::string_view::npos) break;
    out.append(pattern.substr(0, placeholder)).append(value);
    pattern.remove_prefix(placeholder + 2);
  }
  out.append(pattern);
  return out;
}

std::string quoted_literal(std::string_view text) {
  std::string out = "\"";
  for (ByteCursor cursor(text); !cursor.at_end();) {
    append_quoted(out, read_code_point(cursor).value_or(U'\uFFFD'));
  }
  out += '"';
  return out;
}

}  // namespace tokenseal
