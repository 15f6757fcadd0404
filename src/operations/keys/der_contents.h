// What the primitive universal types may hold (ITU-T X.680, X.690).
#pragma once

#include <cstdint>
#include <string_view>

namespace tokenseal {

// As wide as DerFrame::tag, so that no large tag is mistaken for one of these.
enum class UniversalTag : std::uint32_t {  // NOLINT(performance-enum-size)
  Boolean = 1,
  BitString = 3,
  OctetString = 4,
  ObjectIdentifier = 6,
  Utf8String = 12,
  Sequence = 16,
  Set = 17,
  PrintableString = 19,
  TeletexString = 20,
  UtcTime = 23,
  GeneralizedTime = 24,
  UniversalString = 28,
  BmpString = 30,
};

// True for every type that has no rule of its own.
bool has_valid_contents(UniversalTag tag, std::string_view contents);

}  // namespace tokenseal
