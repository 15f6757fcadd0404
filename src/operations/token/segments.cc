#include "operations/token/segments.h"

#include <cstdint>
#include <cstring>

#include "support/base64.h"
#include "support/byte_cursor.h"

namespace tokenseal {
namespace {

std::string invalid_symbol(std::string_view segment, size_t offset) {
  return fill_in("Invalid symbol {}, offset {}.", static_cast<std::uint8_t>(segment[offset]),
                 offset);
}

// Whether the bytes from `offset` on are "=" in the third and fourth places of the final group.
bool is_padding(std::string_view segment, size_t offset) {
  const size_t final_group = (segment.size() - 1) / 4 * 4;
  return offset >= final_group + 2 &&
         segment.find_first_not_of('=', offset) == std::string_view::npos;
}

// Says why `segment`, which is therefore not empty, did not decode.
std::string describe_fault(std::string_view segment) {
  const size_t last = segment.size() - 1;
  const auto last_byte = static_cast<std::uint8_t>(segment[last]);
  const bool has_stray_byte = segment.size() % 4 == 1;
  // Most often a line feed after the token, so it is reported before any earlier fault.
  if (has_stray_byte && last_byte != '=' && !BASE64_URL.is_symbol(last_byte)) {
    return invalid_symbol(segment, last);
  }

  ByteCursor cursor(segment);
  cursor.take_while([](std::uint8_t byte) { return BASE64_URL.is_symbol(byte); });
  if (!cursor.at_end()) {
    const size_t offset = cursor.position();
    return is_padding(segment, offset) ? "Invalid padding" : invalid_symbol(segment, offset);
  }
  if (has_stray_byte) return fill_in("Invalid input length: {}", segment.size());
  return fill_in("Invalid last symbol {}, offset {}.", last_byte, last);
}

// As rfind, which would go byte by byte.
size_t find_last_dot(std::string_view text) {
  const void* dot = text.empty() ? nullptr : memrchr(text.data(), '.', text.size());
  if (dot == nullptr) return std::string_view::npos;
  return static_cast<size_t>(static_cast<const char*>(dot) - text.data());
}

}  // namespace

Result<TokenSegments> split_token(std::string_view token) {
  const size_t last_dot = find_last_dot(token);
  const std::string_view signing_input = token.substr(0, last_dot);
  const size_t first_dot = find_last_dot(signing_input);
  if (first_dot == std::string_view::npos) return codec_error("InvalidToken");
  return TokenSegments{
      .header = signing_input.substr(0, first_dot),
      .payload = signing_input.substr(first_dot + 1),
      .signature = token.substr(last_dot + 1),
      .signing_input = signing_input,
  };
}

std::string join_segments(std::string_view front, std::string_view back) {
  std::string joined;
  joined.reserve(front.size() + 1 + back.size());
  joined.append(front).append(1, '.').append(back);
  return joined;
}

std::string base64url_encode(std::string_view bytes) { return BASE64_URL.encode(bytes); }

Result<std::string> base64url_decode(std::string_view segment) {
  std::string bytes(Base64Alphabet::decoded_size(segment.size()), '\0');
  if (!BASE64_URL.decode(segment, bytes)) {
    return codec_error("Base64 error: {}", describe_fault(segment));
  }
  return bytes;
}

}  // namespace tokenseal
