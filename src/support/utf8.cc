#include "support/utf8.h"

#include <array>
#include <bit>
#include <cstdint>

namespace tokenseal {
namespace {

// By the number of continuation bytes: the least code point that needs them, and the lead's mark.
constexpr std::array<char32_t, 4> LEAST_CODE_POINT = {0, 0x80, 0x800, 0x10000};
constexpr std::array<char32_t, 4> LEAD_MARK = {0, 0xC0, 0xE0, 0xF0};

bool is_scalar_value(char32_t code_point) {
  return code_point < HIGH_SURROGATES.first ||
         (code_point > LOW_SURROGATES.last && code_point <= 0x10FFFF);
}

}  // namespace

std::optional<char32_t> read_code_point(ByteCursor& cursor) {
  const auto lead = cursor.next();
  if (!lead || *lead < 0x80) return lead;

  const auto continuations = static_cast<size_t>(std::countl_one(*lead) - 1);
  if (continuations < 1 || continuations > 3) return std::nullopt;
  char32_t code_point = *lead ^ LEAD_MARK[continuations];
  for (size_t i = 0; i < continuations; ++i) {
    const auto byte = cursor.next();
    if (!byte || (*byte & 0xC0) != 0x80) return std::nullopt;
    code_point = (code_point << 6) | (*byte & 0x3FU);
  }
  if (code_point < LEAST_CODE_POINT[continuations]) return std::nullopt;
  return is_scalar_value(code_point) ? std::optional(code_point) : std::nullopt;
}

bool is_valid_utf8(std::string_view bytes) {
  ByteCursor cursor(bytes);
  while (true) {
    cursor.take_while([](std::uint8_t byte) { return byte < 0x80; });
    if (cursor.at_end()) return true;
    if (!read_code_point(cursor)) return false;
  }
}

void append_utf8(std::string& out, char32_t code_point) {
  size_t continuations = 3;
  while (code_point < LEAST_CODE_POINT[continuations]) --continuations;
  out += static_cast<char>(LEAD_MARK[continuations] | (code_point >> (6 * continuations)));
  while (continuations-- > 0) {
    out += static_cast<char>(0x80 | ((code_point >> (6 * continuations)) & 0x3F));
  }
}

}  // namespace tokenseal
