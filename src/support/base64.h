// Base64 without padding (RFC 4648), in either alphabet.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tokenseal {

class Base64Alphabet {
 public:
  consteval explicit Base64Alphabet(std::string_view symbols) {
    symbols.copy(symbols_.data(), symbols_.size());
    values_.fill(NO_SYMBOL);
    for (std::uint8_t value = 0; const char symbol : symbols) {
      values_[static_cast<std::uint8_t>(symbol)] = value++;
    }
  }

  bool is_symbol(std::uint8_t byte) const { return values_[byte] != NO_SYMBOL; }

  std::string encode(std::string_view bytes) const;

  static size_t decoded_size(size_t symbols) { return (symbols / 4 * 3) + (symbols % 4 * 3 / 4); }

  // Decodes into the caller's storage, which must be of `decoded_size`.
  // False unless `text` is exactly what `encode` makes of some bytes.
  [[nodiscard]] bool decode(std::string_view text, std::span<char> out) const;

  // The same, but no branch and no memory address depends on which symbols the text holds.
  [[nodiscard]] bool decode_secret(std::string_view text, std::span<char> out) const;

  static constexpr std::uint8_t NO_SYMBOL = 0xFF;

 private:
  std::array<char, 64> symbols_{};
  std::array<std::uint8_t, 256> values_{};
};

inline constexpr Base64Alphabet BASE64_STANDARD(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
inline constexpr Base64Alphabet BASE64_URL(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_");

}  // namespace tokenseal
