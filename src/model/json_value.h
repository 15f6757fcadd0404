// JSON values as a token carries them: members keep their order and numbers their kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "support/result.h"

namespace tokenseal {

// How many arrays and objects may be open at once. Both makers of values, the JSON reader and the
// claims reader, enforce it; that is what bounds the recursion of all code that walks a value.
inline constexpr size_t MAX_JSON_DEPTH = 127;

// RFC 8259, section 7: any other byte of a string needs an escape.
inline constexpr auto stands_for_itself_in_json = [](std::uint8_t byte) {
  return byte >= 0x20 && byte != '"' && byte != '\\';
};

// An unsigned integer, an integer below zero, or a float.
using JsonNumber = std::variant<std::uint64_t, std::int64_t, double>;

struct JsonValue;
struct JsonMember;

using JsonArray = std::vector<JsonValue>;
using StringList = std::vector<std::string>;

// Members with unique names, in the order in which the names were first inserted.
class JsonObject {
 public:
  JsonObject();
  JsonObject(const JsonObject&) = delete;
  JsonObject& operator=(const JsonObject&) = delete;
  JsonObject(JsonObject&&) noexcept;
  JsonObject& operator=(JsonObject&&) noexcept;
  ~JsonObject();

  void reserve(size_t count);

  // Appends a member, or replaces the value of the one that has this name. O(log n).
  void insert(std::string_view name, JsonValue&& value);

  bool contains(std::string_view name) const { return position_of(name).has_value(); }

  // Whether any name was inserted more than once.
  bool has_replaced_a_value() const { return replaced_; }

  // Valid until the next `insert`.
  std::span<const JsonMember> members() const;

 private:
  using Index = std::map<std::string, size_t, std::less<>>;

  std::optional<size_t> position_of(std::string_view name) const;

  std::vector<JsonMember> members_;
  // Only for objects too large to search one by one. A tree, because an attacker picks the names.
  std::unique_ptr<Index> index_;
  bool replaced_ = false;
};

struct JsonValue {
  std::variant<std::nullptr_t, bool, JsonNumber, std::string, JsonArray, JsonObject> data;

  // The value as a T, or null if it is of another type.
  template <typename T>
  const T* as() const {
    return std::get_if<T>(&data);
  }

  bool is_null() const { return as<std::nullptr_t>() != nullptr; }
};

struct JsonMember {
  JsonMember(std::string_view its_name, JsonValue&& its_value)
      : name(its_name), value(std::move(its_value)) {}

  std::string name;
  JsonValue value;
};

using ClaimsMap = JsonObject;

template <typename T>
Result<JsonValue> as_json_value(Result<T>&& result) {
  if (!result) return Failure(std::move(result).error());
  return JsonValue{*std::move(result)};
}

}  // namespace tokenseal
