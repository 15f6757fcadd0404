#include "support/der.h"

#include <algorithm>
#include <utility>

namespace tokenseal {
namespace {

constexpr std::uint8_t CLASS_BITS = 0xC0;
constexpr std::uint8_t TAG_BITS = 0x1F;
constexpr std::uint8_t HIGH_BIT = 0x80;
constexpr std::uint8_t LOW_BITS = 0x7F;

// X.690, section 8.1.2.4.
std::optional<std::uint32_t> read_high_tag(ByteCursor& cursor) {
  constexpr std::uint32_t SATURATED = 1U << 24;
  std::uint32_t tag = 0;
  while (const auto octet = cursor.next()) {
    tag = std::min((tag << 7) | (*octet & LOW_BITS), SATURATED);
    if (*octet < HIGH_BIT) return tag;
  }
  return std::nullopt;
}

struct Length {
  std::uint64_t value = 0;
  bool minimal = true;
};

// X.690, sections 8.1.3 and 10.1.
std::optional<Length> read_length(ByteCursor& cursor) {
  const auto first = cursor.next();
  if (!first) return std::nullopt;
  if (*first < HIGH_BIT) return Length{.value = *first};

  const auto octets = cursor.take(*first & LOW_BITS);
  if (!octets || octets->size() > sizeof(std::uint64_t)) return std::nullopt;
  std::uint64_t value = 0;
  for (const char octet : *octets) value = (value << 8) | static_cast<std::uint8_t>(octet);
  return Length{.value = value, .minimal = value >= HIGH_BIT && !octets->starts_with('\0')};
}

}  // namespace

std::optional<DerFrame> read_der_frame(ByteCursor& cursor) {
  const auto identifier = cursor.next();
  if (!identifier) return std::nullopt;
  std::optional<std::uint32_t> tag = *identifier & TAG_BITS;
  if (tag == TAG_BITS) tag = read_high_tag(cursor);
  const auto length = read_length(cursor);
  if (!tag || !length || !std::in_range<size_t>(length->value)) return std::nullopt;
  const auto contents = cursor.take(length->value);
  if (!contents) return std::nullopt;
  return DerFrame{
      .universal = (*identifier & CLASS_BITS) == 0,
      .tag = *tag,
      .minimal_length = length->minimal,
      .contents = *contents,
  };
}

bool DerReader::is_at(DerId id) const { return cursor_.peek() == std::to_underlying(id); }

std::string_view DerReader::read(DerId id) {
  const auto frame = is_at(id) ? read_der_frame(cursor_) : std::nullopt;
  require(frame && frame->minimal_length);
  return frame ? frame->contents : std::string_view();
}

DerReader DerReader::enter_last(DerId id) {
  const DerReader inner = enter(id);
  require_end();
  return inner;
}

std::string_view DerReader::read_unsigned() {
  ByteCursor octets(read(DerId::Integer));
  require(octets.peek().value_or(HIGH_BIT) < HIGH_BIT);
  // X.690, section 8.3.2: a leading zero may only keep the next octet from reading as a sign.
  if (octets.accept(0)) require(octets.peek().value_or(HIGH_BIT) >= HIGH_BIT);
  return octets.rest();
}

std::string_view DerReader::read_bits(DerId id) {
  ByteCursor octets(read(id));
  require(octets.accept(0));
  return octets.rest();
}

}  // namespace tokenseal
