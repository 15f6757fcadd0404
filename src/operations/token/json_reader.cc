/*
 * Builds values from the scanner's tokens by recursive descent, choosing what to read from the
 * next byte. Containers are entered by open, stepped through by has_item and left by close, which
 * together keep depth_ at the number of containers being read. A wanted type goes through expect,
 * which leaves a matching byte unread for the step that follows. A failure passes up through TRY
 * without restoring the depth or the position, so reading cannot go on after one.
 */
#include "operations/token/json_reader.h"

#include <algorithm>

#include "model/json_writer.h"
#include "support/overloaded.h"

namespace tokenseal {
namespace {

constexpr size_t USUAL_CLAIM_COUNT = 8;

std::string describe_number(const JsonNumber& number) {
  return std::visit(
      Overloaded{
          [](double value) { return fill_in("floating point `{}`", format_json_float(value)); },
          [](auto integer) { return fill_in("integer `{}`", integer); },
      },
      number);
}

std::string describe(const JsonValue& value) {
  return std::visit<std::string>(
      Overloaded{
          [](std::nullptr_t) { return "null"; },
          [](bool boolean) { return fill_in("boolean `{}`", boolean ? "true" : "false"); },
          [](const JsonNumber& number) { return describe_number(number); },
          [](const std::string& text) { return fill_in("string {}", quoted_literal(text)); },
          [](const JsonArray&) { return "sequence"; },
          [](const JsonObject&) { return "map"; },
      },
      value.data);
}

std::string list_names(NameList names) {
  std::string list;
  for (const std::string_view name : names) list += fill_in(list.empty() ? "`{}`" : ", `{}`", name);
  return list;
}

// Gives names.size() for a name that is not in the list; callers test for that before they use the
// index.
size_t index_of(NameList names, std::string_view name) {
  return static_cast<size_t>(std::ranges::find(names, name) - names.begin());
}

}  // namespace

// Keeps one bit for each listed name. For the name at index 2 the bit is 4: the first call finds
// seen_ without it, sets it and gives false, and the second finds it set and gives true. A name
// outside the list is not noted, so it is never a repeat. A list of more than 32 names would shift
// past the width of seen_.
bool UniqueNames::is_repeat(std::string_view name) {
  const size_t index = index_of(names_, name);
  if (index == names_.size()) return false;
  const std::uint32_t bit = 1U << index;
  return (std::exchange(seen_, seen_ | bit) & bit) != 0;
}

// The element reader is a member pointer, so one loop serves both arrays of strings and arrays of
// any values, where read_value comes back here for nested ones. The loop needs no close of its
// own, because has_item closes the array when it meets the closer.
template <typename Element>
Result<std::vector<Element>> JsonReader::read_array(Result<Element> (JsonReader::*read_element)()) {
  TRY(open(ARRAY, "a sequence"));
  std::vector<Element> elements;
  for (bool first = true; TRY(has_item(ARRAY, first)); first = false) {
    elements.push_back(TRY((this->*read_element)()));
  }
  return elements;
}

Result<JsonValue> JsonReader::read_value() {
  const std::uint8_t first_byte = TRY(peek_value());
  if (first_byte == ARRAY.opener) return as_json_value(read_array(&JsonReader::read_value));
  if (first_byte == OBJECT.opener) return as_json_value(read_map());
  return read_scalar(first_byte);
}

Result<JsonValue> JsonReader::read_scalar(std::uint8_t first_byte) {
  if (first_byte == '"') return JsonValue{std::string(TRY(scanner_.scan_string()))};
  if (first_byte == '-' || is_digit(first_byte)) return as_json_value(scanner_.scan_number());
  if (first_byte == 't' || first_byte == 'f') {
    TRY(scanner_.scan_literal(first_byte == 't' ? "true" : "false"));
    return JsonValue{first_byte == 't'};
  }
  // Whatever is left is a null or no value at all. A byte such as `x` is still unread here, and
  // error_at_next counts it in the position.
  if (TRY(accept_null())) return JsonValue{nullptr};
  return scanner_.error_at_next("expected value");
}

Result<std::string> JsonReader::read_string() {
  TRY(expect('"', "a string"));
  return std::string(TRY(scanner_.scan_string()));
}

Result<StringList> JsonReader::read_string_list() { return read_array(&JsonReader::read_string); }

Result<JsonObject> JsonReader::read_map() {
  JsonObject object;
  // Only once for a text: room in every nested object would let a small one take much memory.
  if (depth_ == 0) object.reserve(USUAL_CLAIM_COUNT);
  // The empty name list turns off the duplicate check, so a repeated name reaches insert again
  // instead of failing.
  TRY(read_object("a map", UniqueNames(), [&](std::string_view name) -> Result<void> {
    object.insert(name, TRY(read_value()));
    return {};
  }));
  return object;
}

// For {"b":null} and the names a, b this opens the object, finds index 1, reads the colon and the
// null, and closes. An empty object, a value other than null and a second member all fail.
Result<size_t> JsonReader::read_variant(NameList names) {
  const std::uint8_t first_byte = TRY(peek_value());
  if (first_byte == '"') return read_variant_name(names);
  if (first_byte != OBJECT.opener) return scanner_.error_at_next("expected value");

  TRY(open(OBJECT, "a map"));
  if (TRY(scanner_.peek(OBJECT.name)) == OBJECT.closer) {
    return scanner_.error_at_next("expected value");
  }
  const size_t index = TRY(read_variant_name(names));
  TRY(read_colon());
  // Tests the type before the letters, so {"b":5} is reported as an integer where a unit was
  // expected, not as a misspelt null.
  TRY(expect('n', "unit"));
  TRY(scanner_.scan_literal("null"));
  if (TRY(scanner_.peek(OBJECT.name)) != OBJECT.closer) {
    return scanner_.error_at_next("expected value");
  }
  // This path does not use has_item, so it must consume the closer and lower the depth itself.
  close();
  return index;
}

Result<size_t> JsonReader::read_variant_name(NameList names) {
  const std::string_view name = TRY(read_name());
  if (const size_t index = index_of(names, name); index < names.size()) return index;
  return error(fill_in("unknown variant `{}`, expected one of {}", name, list_names(names)));
}

Result<bool> JsonReader::accept_null() {
  if (TRY(peek_value()) != 'n') return false;
  TRY(scanner_.scan_literal("null"));
  return true;
}

// The end of the text gives false here rather than a failure; the read that follows meets the same
// end and reports it.
bool JsonReader::is_at_object() { return peek_value().value_or(0) == OBJECT.opener; }

Result<void> JsonReader::finish() {
  scanner_.skip_whitespace();
  if (!scanner_.at_end()) return scanner_.error_at_next("trailing characters");
  return {};
}

Failure JsonReader::duplicate_field(std::string_view name) const {
  return error(fill_in("duplicate field `{}`", name));
}

Failure JsonReader::invalid_type(const JsonValue& found, std::string_view wanted) const {
  return error(fill_in("invalid type: {}, expected {}", describe(found), wanted));
}

// A scalar of the wrong type is read, so that it can be shown; a container is not entered.
Result<void> JsonReader::expect(std::uint8_t first_byte, std::string_view wanted) {
  const std::uint8_t byte = TRY(peek_value());
  if (byte == first_byte) return {};
  if (byte == ARRAY.opener) return invalid_type({JsonArray()}, wanted);
  if (byte == OBJECT.opener) return invalid_type({JsonObject()}, wanted);
  // Reading the scalar also moves the position past it, so the failure points to the end of the
  // offending value.
  return invalid_type(TRY(read_scalar(byte)), wanted);
}

// The only way into a container, so the only place that has to bound the depth.
Result<void> JsonReader::open(const Container& container, std::string_view wanted) {
  TRY(expect(container.opener, wanted));
  scanner_.skip();
  // The container being entered is counted before the test, so exactly MAX_JSON_DEPTH levels are
  // allowed.
  if (++depth_ > MAX_JSON_DEPTH) return error("recursion limit exceeded");
  return {};
}

void JsonReader::close() {
  scanner_.skip();
  --depth_;
}

// Moves to the next element or member, or past the end of the container.
Result<bool> JsonReader::has_item(const Container& container, bool first) {
  // In `[1,]` the first call sees `1` and leaves it unread. The second consumes the comma, then
  // finds the closer and fails with "trailing comma". In `[]` the first call already meets the
  // closer, so an empty container is accepted.
  const std::uint8_t byte = TRY(scanner_.peek(container.name));
  if (byte == container.closer) {
    close();
    return false;
  }
  if (first) return true;
  if (byte != ',') return scanner_.error_at_next(container.after_item);
  scanner_.skip();
  if (TRY(peek_value()) == container.closer) return scanner_.error_at_next("trailing comma");
  return true;
}

Result<std::string_view> JsonReader::read_name() {
  if (TRY(peek_value()) != '"') return scanner_.error_at_next("key must be a string");
  return scanner_.scan_string();
}

Result<void> JsonReader::read_colon() {
  if (TRY(scanner_.peek(OBJECT.name)) != ':') return scanner_.error_at_next("expected `:`");
  scanner_.skip();
  return {};
}

Result<std::string_view> JsonReader::read_member_name(UniqueNames& unique) {
  const std::string_view name = TRY(read_name());
  // The failure for a repeated name counts the bytes consumed, so whitespace between the name and
  // the colon is included in its position.
  scanner_.skip_whitespace();
  if (unique.is_repeat(name)) return duplicate_field(name);
  TRY(read_colon());
  return name;
}

}  // namespace tokenseal
