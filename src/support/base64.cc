#include "support/base64.h"

namespace tokenseal {

std::string Base64Alphabet::encode(std::string_view bytes) const {
  std::string text(((bytes.size() * 4) + 2) / 3, '\0');
  const std::span<char> out = text;
  size_t written = 0;
  std::uint32_t bits = 0;
  unsigned pending = 0;
  for (const char byte : bytes) {
    bits = (bits << 8) | static_cast<std::uint8_t>(byte);
    for (pending += 8; pending >= 6;) {
      pending -= 6;
      out[written++] = symbols_[(bits >> pending) & 0x3F];
    }
  }
  if (pending > 0) out[written] = symbols_[(bits << (6 - pending)) & 0x3F];
  return text;
}

bool Base64Alphabet::decode(std::string_view text, std::span<char> out) const {
  if (text.size() % 4 == 1 || out.size() != decoded_size(text.size())) return false;
  size_t written = 0;
  std::uint32_t bits = 0;
  unsigned pending = 0;
  for (const char symbol : text) {
    const std::uint8_t value = values_[static_cast<std::uint8_t>(symbol)];
    if (value == NO_SYMBOL) return false;
    bits = (bits << 6) | value;
    pending += 6;
    if (pending >= 8) {
      pending -= 8;
      out[written++] = static_cast<char>(bits >> pending);
    }
  }
  // RFC 4648, section 3.5: with stray low bits, several texts would stand for the same bytes.
  return (bits & ((1U << pending) - 1)) == 0;
}

}  // namespace tokenseal
