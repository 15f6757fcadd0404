/*
 * Serializes JSON values to compact text by recursing over the variant in each value. Arrays and
 * objects share write_json_list, which calls back into these writers for each item. Floats are
 * reduced to their shortest digits and an exponent, then laid out in plain or scientific form.
 */
#include "model/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "support/byte_cursor.h"
#include "support/overloaded.h"
#include "support/text.h"

namespace tokenseal {
namespace {

// The decimal exponents for which a float is written in full.
constexpr int LEAST_PLAIN_EXPONENT = -5;
constexpr int GREATEST_PLAIN_EXPONENT = 15;

// d1.d2...dn times ten to the `exponent`.
struct Decimal {
  // Without the point: 123.45 is "12345" with exponent 2.
  std::string digits;
  int exponent = 0;
};

Decimal shortest_decimal(double magnitude) {
  // Up to 17 digits, a point and an exponent such as e-308 make 23 characters, so the conversion
  // cannot run out of room.
  std::array<char, 32> storage{};
  const char* end =
      std::to_chars(storage.begin(), storage.end(), magnitude, std::chars_format::scientific).ptr;
  const std::string_view text(storage.data(), end);
  const size_t mark = text.find('e');

  // The exponent's sign and leading zeros are parsed away: "1.5e-07" gives "15" and -7.
  Decimal decimal{std::string(text.substr(0, mark)), std::stoi(std::string(text.substr(mark + 1)))};
  std::erase(decimal.digits, '.');
  return decimal;
}

std::string format_magnitude(double magnitude) {
  auto [digits, exponent] = shortest_decimal(magnitude);
  const auto places = static_cast<size_t>(std::abs(exponent));
  if (exponent < LEAST_PLAIN_EXPONENT || exponent > GREATEST_PLAIN_EXPONENT) {
    if (digits.size() > 1) digits.insert(1, 1, '.');
    return fill_in(exponent < 0 ? "{}e-{}" : "{}e+{}", digits, places);
  }
  // With exponent -2, "15" gets one zero and becomes "0.015".
  if (exponent < 0) return fill_in("0.{}{}", std::string(places - 1, '0'), digits);
  // Padding keeps at least one digit after the point, which marks the text as a float: 1500 is
  // "15" with exponent 3, is padded to "15000" and becomes "1500.0".
  if (digits.size() < places + 2) digits.resize(places + 2, '0');
  return digits.insert(places + 1, 1, '.');
}

void write_escape(std::string& buffer, std::uint8_t byte) {
  constexpr std::string_view ESCAPED = "\"\\\b\t\n\f\r";
  constexpr std::string_view ESCAPES = "\"\\btnfr";
  constexpr std::string_view HEX = "0123456789abcdef";
  // The two tables run in parallel: a newline is at index 4 of the first, and index 4 of the
  // second is 'n'.
  if (const size_t index = ESCAPED.find(static_cast<char>(byte)); index != std::string_view::npos) {
    buffer += {'\\', ESCAPES[index]};
  } else {
    buffer += {'\\', 'u', '0', '0', HEX[byte >> 4], HEX[byte & 0xF]};
  }
}

// NaN and the infinities have no JSON form and become null.
std::string format_number(const JsonNumber& number) {
  return std::visit(
      Overloaded{
          [](double value) { return std::isfinite(value) ? format_json_float(value) : "null"; },
          [](auto integer) { return std::to_string(integer); },
      },
      number);
}

void write_member(std::string& buffer, const JsonMember& member) {
  write_json_string(buffer, member.name);
  buffer += ':';
  write_json_value(buffer, member.value);
}

}  // namespace

std::string format_json_float(double number) {
  // The sign bit also catches negative zero, written as "-0.0".
  return fill_in(std::signbit(number) ? "-{}" : "{}", format_magnitude(std::abs(number)));
}

void write_json_string(std::string& buffer, std::string_view text) {
  buffer += '"';
  for (ByteCursor cursor(text); !cursor.at_end();) {
    // Bytes from 0x80 up count as plain, so multi-byte UTF-8 is copied unchanged.
    buffer += cursor.take_while(stands_for_itself_in_json);
    if (const auto byte = cursor.next()) write_escape(buffer, *byte);
  }
  buffer += '"';
}

void write_json_object(std::string& buffer, const JsonObject& object) {
  write_json_list(buffer, "{}", object.members(), write_member);
}

void write_json_value(std::string& buffer, const JsonValue& value) {
  std::visit(
      Overloaded{
          [&](std::nullptr_t) { buffer += "null"; },
          [&](bool boolean) { buffer += boolean ? "true" : "false"; },
          [&](const JsonNumber& number) { buffer += format_number(number); },
          [&](const std::string& text) { write_json_string(buffer, text); },
          [&](const JsonArray& array) { write_json_list(buffer, "[]", array, write_json_value); },
          [&](const JsonObject& object) { write_json_object(buffer, object); },
      },
      value.data);
}

}  // namespace tokenseal
