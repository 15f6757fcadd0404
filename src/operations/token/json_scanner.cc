/*
 * Cuts JSON text into literals, numbers and strings, moving one cursor forward over the bytes.
 * Strings without escapes or non-ASCII bytes are given as views of the text; the others are built
 * in a list that the scanner keeps. Numbers are first split by the grammar and then converted to
 * the narrowest fitting kind: integer before float. Failures take their line and column from the
 * bytes consumed so far, so what is consumed before an error is part of its message.
 */
#include "operations/token/json_scanner.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "support/utf8.h"

namespace tokenseal {
namespace {

// The whole of `text` as a T, if it is one and is in range.
template <typename T>
std::optional<T> parse(std::string_view text, auto... base) {
  T value{};
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value, base...);
  // std::from_chars stops at the first character it cannot use, so the end is compared too: `1.5`
  // is not taken for the integer 1.
  return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

// The digits are kept apart from their signs. An empty fraction or exponent means that the literal
// has none.
struct NumberLiteral {
  std::string_view text;
  bool negative = false;
  std::string_view whole;
  std::string_view fraction;
  bool negative_exponent = false;
  std::string_view exponent;
};

// std::from_chars has one error for too small and too large; the literal's scale tells them apart.
bool is_below_one(const NumberLiteral& literal) {
  // An exponent too long for size_t counts as the largest one, which still gives the right side of
  // one.
  const size_t exponent =
      literal.exponent.empty()
          ? 0
          : parse<size_t>(literal.exponent).value_or(std::numeric_limits<size_t>::max());
  // A whole part of n digits drops below one when the point moves left by n or more: 12e-2 is
  // 0.12, while 12e-1 is 1.2.
  if (literal.whole != "0") return literal.negative_exponent && exponent >= literal.whole.size();
  // For 0.001e2 the first nonzero digit is at index 2 and the exponent is 2, so the value is 0.1;
  // with e3 it would be 1. A fraction of zeros gives npos, which no exponent exceeds.
  return literal.negative_exponent || exponent <= literal.fraction.find_first_not_of('0');
}

// Nothing, if the magnitude is too large for a float.
std::optional<JsonNumber> number_value(const NumberLiteral& literal) {
  if (literal.negative) {
    // "-0" has no integer kind: it is the float.
    if (const auto value = parse<std::int64_t>(literal.text); value && *value < 0) return *value;
  } else if (const auto value = parse<std::uint64_t>(literal.text)) {
    return *value;
  }
  // Also takes integers beyond 64 bits: 18446744073709551615 is still an integer, and one more
  // becomes a float.
  if (const auto value = parse<double>(literal.text)) return *value;
  if (is_below_one(literal)) return literal.negative ? -0.0 : 0.0;
  return std::nullopt;
}

}  // namespace

// What follows the last letter is not looked at: for `nullx` this succeeds, and the `x` is left
// for the next step to refuse.
Result<void> JsonScanner::scan_literal(std::string_view literal) {
  for (const char letter : literal) {
    if (cursor_.at_end()) return end_of_input("a value");
    if (!cursor_.accept(letter)) return error_at_next("expected ident");
  }
  return {};
}

Result<JsonNumber> JsonScanner::scan_number() {
  const size_t start = cursor_.position();
  NumberLiteral literal;
  literal.negative = cursor_.accept('-');
  literal.whole = cursor_.accept('0') ? "0" : TRY(scan_digits());
  // Catches a leading zero, as in `01`. After other whole parts no digit can be left, since
  // scan_digits takes the full run.
  if (is_digit(cursor_.peek().value_or(' '))) return error_at_next("invalid number");
  if (cursor_.accept('.')) literal.fraction = TRY(scan_digits());
  if (cursor_.accept('e') || cursor_.accept('E')) {
    literal.negative_exponent = !cursor_.accept('+') && cursor_.accept('-');
    literal.exponent = TRY(scan_digits());
  }
  literal.text = cursor_.since(start);

  if (const auto number = number_value(literal)) return *number;
  return error("number out of range");
}

Result<std::string_view> JsonScanner::scan_digits() {
  const std::string_view digits = cursor_.take_while(is_digit);
  if (digits.empty()) return error_at_next("invalid number");
  return digits;
}

Result<std::string_view> JsonScanner::scan_string() {
  skip();
  // Most strings are ASCII without escapes, and need neither a copy nor a check.
  const std::string_view start = cursor_.take_while(
      [](std::uint8_t byte) { return byte < 0x80 && stands_for_itself_in_json(byte); });
  if (cursor_.accept('"')) return start;
  return scan_rest_of_string(start);
}

Result<std::string_view> JsonScanner::scan_rest_of_string(std::string_view start) {
  // A list node does not move when others are added, so views of earlier strings stay valid.
  std::string& text = unescaped_.emplace_front(start);
  while (true) {
    text += cursor_.take_while(stands_for_itself_in_json);
    const std::uint8_t byte = TRY(next_in_string());
    if (byte == '"') break;
    if (byte != '\\') {
      return error(R"(control character (\u0000-\u001F) found while parsing a string)");
    }
    append_utf8(text, TRY(scan_escape()));
  }
  // Checked once over the finished string, because the runs copied above may hold non-ASCII bytes.
  if (!is_valid_utf8(text)) return error("invalid unicode code point");
  return text;
}

Result<std::uint8_t> JsonScanner::next_in_string() {
  if (const auto byte = cursor_.next()) return *byte;
  return end_of_input("a string");
}

Result<char32_t> JsonScanner::scan_escape() {
  constexpr std::string_view ESCAPES = "\"\\/bfnrt";
  constexpr std::u32string_view ESCAPED = U"\"\\/\b\f\n\r\t";
  const std::uint8_t letter = TRY(next_in_string());
  if (letter == 'u') return scan_unicode_escape();
  const size_t index = ESCAPES.find(static_cast<char>(letter));
  if (index == std::string_view::npos) return error("invalid escape");
  return ESCAPED[index];
}

Result<char32_t> JsonScanner::scan_unicode_escape() {
  constexpr std::string_view LONE_SURROGATE = "lone leading surrogate in hex escape";
  const char32_t first = TRY(scan_code_unit());
  if (LOW_SURROGATES.contains(first)) return error(LONE_SURROGATE);
  if (!HIGH_SURROGATES.contains(first)) return first;

  if (!cursor_.accept('\\') || !cursor_.accept('u')) {
    // Consumes the byte that broke the pair, so that it counts in the position, or reports the end
    // of the text instead.
    TRY(next_in_string());
    return error("unexpected end of hex escape");
  }
  const char32_t second = TRY(scan_code_unit());
  if (!LOW_SURROGATES.contains(second)) return error(LONE_SURROGATE);
  return 0x10000 + ((first - HIGH_SURROGATES.first) << 10) + (second - LOW_SURROGATES.first);
}

Result<char32_t> JsonScanner::scan_code_unit() {
  const size_t start = cursor_.position();
  // All four bytes are consumed before they are parsed, so a text that ends early is reported as
  // such and not as an invalid escape.
  for (int digit = 0; digit < 4; ++digit) TRY(next_in_string());
  if (const auto unit = parse<std::uint16_t>(cursor_.since(start), 16)) return *unit;
  return error("invalid escape");
}

Failure JsonScanner::error(std::string_view message) const {
  const std::string_view consumed = cursor_.since(0);
  const size_t line_feed = consumed.rfind('\n');
  const size_t line_start = line_feed == std::string_view::npos ? 0 : line_feed + 1;
  return codec_error("JSON error: {} at line {} column {}", message,
                     1 + std::ranges::count(consumed, '\n'), consumed.size() - line_start);
}

Failure JsonScanner::end_of_input(std::string_view what) const {
  return error(fill_in("EOF while parsing {}", what));
}

Failure JsonScanner::error_at_next(std::string_view message) {
  skip();
  return error(message);
}

}  // namespace tokenseal
