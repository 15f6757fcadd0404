/*
 * Reads a JSON Web Key and decides which key type it has, keeping nothing else of it. The members
 * are first collected in written order, because `kty` may come after the parameters it governs.
 * The common members are then checked for repeats and for their form, and last the key types are
 * tried in table order until one fits. Those later checks run after the object's end, so that is
 * the position their failures show.
 */
#include "operations/token/web_key.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace tokenseal {
namespace {

constexpr auto COMMON_MEMBERS = std::to_array<std::string_view>(
    {"use", "key_ops", "alg", "kid", "x5u", "x5c", "x5t", "x5t#S256"});
constexpr auto CURVES = std::to_array<std::string_view>({"P-256", "P-384", "P-521", "Ed25519"});

// One row of the table that fits tests a key against: the accepted `kty`, whether `crv` is
// required, and the required string members.
struct KeyType {
  JsonWebKey::Type type;
  std::string_view kty;
  bool has_curve;
  std::string_view parameters;  // the required strings, whose names are one letter each
};

// RFC 7518, section 6, and RFC 8037, section 2.
constexpr auto KEY_TYPES = std::to_array<KeyType>({
    {JsonWebKey::Type::EllipticCurve, "EC", true, "xy"},
    {JsonWebKey::Type::Rsa, "RSA", false, "ne"},
    {JsonWebKey::Type::Symmetric, "oct", false, "k"},
    {JsonWebKey::Type::OctetKeyPair, "OKP", true, "x"},
});

struct Member {
  std::string_view name;
  JsonValue value;
  size_t written_members = 0;  // of an object value, whose repeated names `value` has merged
};

// Objects are read here and not by read_value, because the count of written members would be lost
// there: {"a":null,"a":null} merges into one member but was written with two.
Result<Member> read_member(JsonReader& reader, std::string_view name) {
  Member member{.name = name, .value = {}};
  if (!reader.is_at_object()) {
    member.value = TRY(reader.read_value());
    return member;
  }
  auto& object = member.value.data.emplace<JsonObject>();
  TRY(reader.read_object("a map", UniqueNames(), [&](std::string_view inner) -> Result<void> {
    ++member.written_members;
    object.insert(inner, TRY(reader.read_value()));
    return {};
  }));
  return member;
}

// An enumeration value is a name, {"name":null} or an index. These two find the latter forms.
const JsonMember* only_member(const Member& member) {
  // The count is above zero only for an object, so a count of one also ensures that the object and
  // its first member exist.
  if (member.written_members != 1) return nullptr;
  return &member.value.as<JsonObject>()->members().front();
}

const std::uint64_t* as_index(const JsonValue& value) {
  // std::get_if gives null for a null pointer, so a value that is no number needs no test of its
  // own. Negative and floating point numbers give null too.
  return std::get_if<std::uint64_t>(value.as<JsonNumber>());
}

// Against the curves, "P-384", {"P-384":null} and 1 all pass, while 4 is past the end and fails. A
// `kty` is compared with a list of one name, so the index 0 suits every key type, and the other
// members and the table order decide.
bool names_one_of(const Member* member, NameList names) {
  if (member == nullptr) return false;
  if (const auto* index = as_index(member->value)) return *index < names.size();
  const auto* name = member->value.as<std::string>();
  // Replaces the null that an object gave as a string; {"P-384":5} keeps it and is refused.
  if (const auto* only = only_member(*member); only != nullptr && only->value.is_null()) {
    name = &only->name;
  }
  return name != nullptr && std::ranges::count(names, *name) > 0;
}

Result<void> check_string(const JsonReader& reader, const JsonValue& value) {
  if (value.as<std::string>() == nullptr) return reader.invalid_type(value, "a string");
  return {};
}

Result<void> check_string_list(const JsonReader& reader, const JsonValue& value) {
  const auto* list = value.as<JsonArray>();
  if (list == nullptr) return reader.invalid_type(value, "a sequence");
  for (const JsonValue& element : *list) TRY(check_string(reader, element));
  return {};
}

// Any name and any index will do; only the form is tested.
Result<void> check_algorithm(const JsonReader& reader, const Member& member) {
  const JsonValue& value = member.value;
  if (value.as<std::string>() != nullptr || as_index(value) != nullptr) return {};
  if (value.as<JsonObject>() == nullptr) return reader.invalid_type(value, "string or map");
  const JsonMember* only = only_member(member);
  if (only == nullptr) return reader.error("invalid value: map, expected map with a single key");
  if (!only->value.is_null()) return reader.invalid_type(only->value, "unit");
  return {};
}

Result<void> check_common_member(const JsonReader& reader, const Member& member) {
  // A null counts as absent, whichever of the common members it is.
  if (member.value.is_null()) return {};
  if (member.name == "alg") return check_algorithm(reader, member);
  if (member.name == "key_ops" || member.name == "x5c") {
    return check_string_list(reader, member.value);
  }
  return check_string(reader, member.value);
}

// Null unless exactly one member has this name.
const Member* find_once(const std::vector<Member>& members, std::string_view name) {
  // A repeated parameter is treated like a missing one. It causes no failure of its own, but a key
  // type that requires it no longer fits.
  if (std::ranges::count(members, name, &Member::name) != 1) return nullptr;
  return &*std::ranges::find(members, name, &Member::name);
}

bool fits(const KeyType& type, const std::vector<Member>& members) {
  const auto is_string = [&](char name) {
    const Member* member = find_once(members, {&name, 1});
    return member != nullptr && member->value.as<std::string>() != nullptr;
  };
  return names_one_of(find_once(members, "kty"), {&type.kty, 1}) &&
         (!type.has_curve || names_one_of(find_once(members, "crv"), CURVES)) &&
         std::ranges::all_of(type.parameters, is_string);
}

}  // namespace

Result<JsonWebKey> read_web_key(JsonReader& reader) {
  std::vector<Member> members;
  TRY(reader.read_object("struct Jwk", UniqueNames(), [&](std::string_view name) -> Result<void> {
    members.push_back(TRY(read_member(reader, name)));
    return {};
  }));

  UniqueNames common(COMMON_MEMBERS);
  for (const Member& member : members) {
    // Other members must be passed over before the check below, which would demand a string of
    // them.
    if (std::ranges::count(COMMON_MEMBERS, member.name) == 0) continue;
    if (common.is_repeat(member.name)) return reader.duplicate_field(member.name);
    TRY(check_common_member(reader, member));
  }
  // The first fit wins, and parameters that the type does not ask for are no obstacle.
  for (const KeyType& type : KEY_TYPES) {
    if (fits(type, members)) return JsonWebKey{type.type};
  }
  return reader.error("the key parameters match none of the key types");
}

}  // namespace tokenseal
