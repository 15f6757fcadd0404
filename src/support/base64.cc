#include "support/base64.h"

namespace tokenseal {
namespace {

// Three bytes are 24 bits, and so are four symbols.
constexpr size_t GROUP_BYTES = 3;
constexpr size_t GROUP_SYMBOLS = 4;

// Joins a group into its 24 bits, most significant first. A short group ends in zeros.
template <size_t Size>
std::uint32_t pack(std::string_view group, auto value_of) {
  std::uint32_t bits = 0;
  for (size_t i = 0; i < Size; ++i) {
    bits <<= 24 / Size;
    if (i < group.size()) bits |= value_of(static_cast<std::uint8_t>(group[i]));
  }
  return bits;
}

// The reverse, for as much of a group as `out` has room for.
template <size_t Size>
void unpack(std::uint32_t bits, std::span<char> out, auto char_of) {
  constexpr size_t WIDTH = 24 / Size;
  for (size_t i = 0; i < Size && i < out.size(); ++i) {
    out[i] = char_of((bits >> (24 - (WIDTH * (i + 1)))) & ((1U << WIDTH) - 1));
  }
}

// Regroups all of `in` into `out`, and gives the bits of the short group at the end.
template <size_t InSize, size_t OutSize>
std::uint32_t regroup(std::string_view in, std::span<char> out, auto value_of, auto char_of) {
  for (; in.size() >= InSize; in.remove_prefix(InSize), out = out.subspan(OutSize)) {
    unpack<OutSize>(pack<InSize>(in, value_of), out.first(OutSize), char_of);
  }
  const std::uint32_t last = pack<InSize>(in, value_of);
  unpack<OutSize>(last, out, char_of);
  return last;
}

bool decode_with(std::string_view text, std::span<char> out, auto look_up) {
  if (text.size() % GROUP_SYMBOLS == 1) return false;
  if (out.size() != Base64Alphabet::decoded_size(text.size())) return false;
  std::uint8_t all_values = 0;  // NO_SYMBOL has every bit set, and no symbol has the top one
  const auto value_of = [&](std::uint8_t symbol) {
    const std::uint8_t value = look_up(symbol);
    all_values |= value;
    return value;
  };
  const std::uint32_t last = regroup<GROUP_SYMBOLS, GROUP_BYTES>(
      text, out, value_of, [](std::uint32_t byte) { return static_cast<char>(byte); });
  // RFC 4648, section 3.5: with stray low bits, several texts would stand for the same bytes.
  const std::uint32_t stray_bits = last & (0xFFFFFFU >> (8 * (out.size() % GROUP_BYTES)));
  return all_values != Base64Alphabet::NO_SYMBOL && stray_bits == 0;
}

// One more than the symbol's value if it lies from `first` to `last`, and otherwise zero.
int rank_in(int symbol, int first, int last, int first_value) {
  const int inside = ((first - 1 - symbol) & (symbol - last - 1)) >> 8;  // all bits, or none
  return inside & (symbol - first + first_value + 1);
}

}  // namespace

std::string Base64Alphabet::encode(std::string_view bytes) const {
  std::string text(((bytes.size() * GROUP_SYMBOLS) + 2) / GROUP_BYTES, '\0');
  regroup<GROUP_BYTES, GROUP_SYMBOLS>(
      bytes, text, [](std::uint8_t byte) { return byte; },
      [this](std::uint32_t value) { return symbols_[value]; });
  return text;
}

bool Base64Alphabet::decode(std::string_view text, std::span<char> out) const {
  return decode_with(text, out, [this](std::uint8_t symbol) { return values_[symbol]; });
}

bool Base64Alphabet::decode_secret(std::string_view text, std::span<char> out) const {
  return decode_with(text, out, [this](std::uint8_t symbol) {
    const int rank = rank_in(symbol, 'A', 'Z', 0) | rank_in(symbol, 'a', 'z', 26) |
                     rank_in(symbol, '0', '9', 52) |
                     rank_in(symbol, symbols_[62], symbols_[62], 62) |
                     rank_in(symbol, symbols_[63], symbols_[63], 63);
    return static_cast<std::uint8_t>(rank - 1);  // no rank gives NO_SYMBOL
  });
}

}  // namespace tokenseal
