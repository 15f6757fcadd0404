// The JSON reader behind the header, the payload and the claims view. The caller says what it
// expects next, so a wrong type is reported where it stands.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/json_value.h"
#include "operations/token/json_scanner.h"
#include "support/result.h"

namespace tokenseal {

using NameList = std::span<const std::string_view>;

// The names that may occur only once in an object (32 at most), and which of them have occurred.
class UniqueNames {
 public:
  explicit UniqueNames(NameList names = {}) : names_(names) {}

  // Notes `name`, and says whether it is one of the names and was noted before.
  bool is_repeat(std::string_view name);

 private:
  NameList names_;
  std::uint32_t seen_ = 0;
};

// Every failure is "JSON error: ", a message and a position. It ends the reading.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : scanner_(text) {}

  Result<JsonValue> read_value();
  Result<std::string> read_string();
  Result<StringList> read_string_list();

  // Reads an object of any members; a repeated name keeps its place and takes the later value.
  Result<JsonObject> read_map();

  // Reads one of `names`, written as "name" or as {"name":null}, and gives its index.
  Result<size_t> read_variant(NameList names);

  // Reads a null if that is what comes next, and says whether it did.
  Result<bool> accept_null();

  bool is_at_object();

  // Reads an object. `read_member(std::string_view name)` must read the member's value, and
  // `wanted` is what any other type of value is told was expected.
  template <typename ReadMember>
  Result<void> read_object(std::string_view wanted, UniqueNames unique, ReadMember read_member) {
    TRY(open(OBJECT, wanted));
    for (bool first = true; TRY(has_item(OBJECT, first)); first = false) {
      const std::string_view name = TRY(read_member_name(unique));
      TRY(read_member(name));
    }
    return {};
  }

  // Fails unless only whitespace is left.
  Result<void> finish();

  // Failures about what has just been read.
  Failure error(std::string_view message) const { return scanner_.error(message); }
  Failure duplicate_field(std::string_view name) const;
  Failure invalid_type(const JsonValue& found, std::string_view wanted) const;

 private:
  struct Container {
    std::uint8_t opener;
    std::uint8_t closer;
    std::string_view name;
    std::string_view after_item;
  };
  static constexpr Container ARRAY = {'[', ']', "a list", "expected `,` or `]`"};
  static constexpr Container OBJECT = {'{', '}', "an object", "expected `,` or `}`"};

  Result<std::uint8_t> peek_value() { return scanner_.peek("a value"); }
  Result<void> expect(std::uint8_t first_byte, std::string_view wanted);
  Result<void> open(const Container& container, std::string_view wanted);
  void close();
  Result<bool> has_item(const Container& container, bool first);
  Result<std::string_view> read_name();
  Result<void> read_colon();
  Result<std::string_view> read_member_name(UniqueNames& unique);
  Result<JsonValue> read_scalar(std::uint8_t first_byte);
  Result<size_t> read_variant_name(NameList names);

  template <typename Element>
  Result<std::vector<Element>> read_array(Result<Element> (JsonReader::*read_element)());

  JsonScanner scanner_;
  size_t depth_ = 0;
};

// Reads the whole of `text` with `read`, a function of a JsonReader.
template <typename Read>
auto read_document(std::string_view text, Read read) {
  JsonReader reader(text);
  auto document = read(reader);
  if (document) {
    if (auto end = reader.finish(); !end) document = Failure(std::move(end).error());
  }
  return document;
}

}  // namespace tokenseal
