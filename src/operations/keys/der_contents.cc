/*
 * Tests the contents of a single DER element against the rule of its type. `has_valid_contents`
 * picks the rule by tag. For the two time types, `is_time` checks the outer form first, so
 * `is_date_and_time` gets exactly 12 or 14 digits and its cursor does not run out.
 */
#include "operations/keys/der_contents.h"

#include <algorithm>
#include <chrono>

#include "support/byte_cursor.h"
#include "support/utf8.h"

namespace tokenseal {
namespace {

bool is_printable(char letter) {
  return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') ||
         std::string_view("0123456789 '()+,-./:=?").contains(letter);
}

// YYMMDDHHMMSS or YYYYMMDDHHMMSS. Two-digit years count from 2000: of the years that RFC 5280
// gives them, that makes the same ones leap years.
bool is_date_and_time(std::string_view digits) {
  ByteCursor cursor(digits);
  const auto two_digits = [&] {
    const unsigned tens = cursor.next().value_or('0') - unsigned{'0'};
    return (tens * 10) + (cursor.next().value_or('0') - unsigned{'0'});
  };
  const unsigned century = digits.size() == 14 ? two_digits() : 20;
  const std::chrono::year year(static_cast<int>((century * 100) + two_digits()));
  const std::chrono::month month(two_digits());
  const std::chrono::day day(two_digits());
  // `&&` runs from left to right, so the three reads give hour, minute and second in that order. A
  // second of 60 is refused.
  return (year / month / day).ok() && two_digits() < 24 && two_digits() < 60 && two_digits() < 60;
}

bool is_time(UniversalTag tag, std::string_view contents) {
  const bool generalized = tag == UniversalTag::GeneralizedTime;
  ByteCursor cursor(contents);
  const std::string_view digits = cursor.take_while(is_digit);
  // A point needs a digit after it. In a UtcTime the point is left unread and then fails the
  // comparison with "Z".
  if (generalized && cursor.accept('.') && cursor.take_while(is_digit).empty()) return false;
  return digits.size() == (generalized ? 14 : 12) && cursor.rest() == "Z" &&
         is_date_and_time(digits);
}

}  // namespace

bool has_valid_contents(UniversalTag tag, std::string_view contents) {
  switch (tag) {
    case UniversalTag::Boolean:
      return contents.size() == 1;
    case UniversalTag::BitString:
      // The first octet counts the unused bits and may not exceed the number of bits that follow:
      // contents of one octet must hold 0.
      return contents.empty() ||
             static_cast<std::uint8_t>(contents.front()) <= 8 * (contents.size() - 1);
    case UniversalTag::ObjectIdentifier:
      // An octet of 0x80 or more says that its arc goes on, so the last one must be below that.
      return !contents.empty() && static_cast<std::uint8_t>(contents.back()) < 0x80;
    case UniversalTag::Utf8String:
    case UniversalTag::TeletexString:
    case UniversalTag::UniversalString:
    case UniversalTag::BmpString:
      return is_valid_utf8(contents);
    case UniversalTag::PrintableString:
      return std::ranges::all_of(contents, is_printable);
    case UniversalTag::UtcTime:
    case UniversalTag::GeneralizedTime:
      return is_time(tag, contents);
    default:
      return true;
  }
}

}  // namespace tokenseal
