#include "operations/claims_output.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "module/js_values.h"
#include "support/byte_cursor.h"
#include "support/overloaded.h"

namespace tokenseal {
namespace {

constexpr std::string_view OBJECT_NOT_CREATED = "Failed to create napi Object";

// In these functions `depth` counts the arrays and objects that are open around the value.
Result<napi_value> json_value_to_js(napi_env env, const JsonValue& value, size_t depth);

// One `to_js` for each type that a JsonValue or a JsonNumber can hold, but for arrays and objects.

Result<napi_value> to_js(napi_env env, std::nullptr_t) {
  napi_value value = nullptr;
  TRY(check(napi_get_null(env, &value), "Failed to create napi null value"));
  return value;
}

Result<napi_value> to_js(napi_env env, bool boolean) {
  napi_value value = nullptr;
  TRY(check(napi_get_boolean(env, boolean, &value),
            "Failed to convert a native boolean into a JavaScript value"));
  return value;
}

Result<napi_value> to_js(napi_env env, std::int64_t integer) {
  napi_value value = nullptr;
  TRY(check(napi_create_int64(env, integer, &value),
            "Failed to convert a native 64-bit integer into a JavaScript value"));
  return value;
}

Result<napi_value> to_js(napi_env env, std::uint64_t integer) {
  if (std::in_range<std::int64_t>(integer)) return to_js(env, static_cast<std::int64_t>(integer));
  return create_js_string(env, std::to_string(integer));
}

Result<napi_value> to_js(napi_env env, double number) {
  napi_value value = nullptr;
  TRY(check(napi_create_double(env, number, &value),
            "Failed to convert a native double into a JavaScript value"));
  return value;
}

Result<napi_value> to_js(napi_env env, const JsonNumber& number) {
  return std::visit([&](auto held) { return to_js(env, held); }, number);
}

Result<napi_value> to_js(napi_env env, const std::string& text) {
  return create_js_string(env, text);
}

Result<napi_value> array_to_js(napi_env env, const JsonArray& array, size_t depth) {
  TRY(check_stack(env, depth));
  return create_js_array(env, array, [=](auto, const JsonValue& element) {
    return json_value_to_js(env, element, depth + 1);
  });
}

bool is_named_by_digits(const JsonMember& member) {
  return !member.name.empty() && std::ranges::all_of(member.name, is_digit);
}

// V8 keeps members with such names in a flat store, which for {"1023":0} takes 12 KB. An object
// that has once had the highest index keeps them in a dictionary for good.
Result<void> keep_indices_sparse(napi_env env, napi_value object) {
  napi_property_descriptor highest{};
  highest.utf8name = "4294967294";
  highest.value = object;
  highest.attributes = napi_default_jsproperty;
  TRY(check(napi_define_properties(env, object, 1, &highest), OBJECT_NOT_CREATED));
  return check(napi_delete_element(env, object, 4294967294, nullptr), OBJECT_NOT_CREATED);
}

// Members are defined, not assigned: assigning "__proto__" would let the token choose the
// object's prototype.
Result<void> describe_member(napi_env env, const JsonMember& member, size_t depth,
                             napi_property_descriptor& property) {
  const std::string& name = member.name;
  property.attributes = napi_default_jsproperty;
  property.value = TRY(json_value_to_js(env, member.value, depth));
  // The host finds a key fastest from a C string, but that cannot hold a NUL.
  if (!name.contains('\0')) {
    property.utf8name = name.c_str();
    return {};
  }
  return check(napi_create_string_utf8(env, name.data(), name.size(), &property.name),
               "Failed to create property key with `{}`", name);
}

Result<napi_value> object_to_js(napi_env env, const JsonObject& claims, size_t depth) {
  TRY(check_stack(env, depth));
  napi_value object = TRY(create_js_object(env, OBJECT_NOT_CREATED));
  const auto members = claims.members();
  if (std::ranges::any_of(members, is_named_by_digits)) TRY(keep_indices_sparse(env, object));
  std::vector<napi_property_descriptor> properties(members.size());
  for (size_t i = 0; i < members.size(); ++i) {
    TRY(describe_member(env, members[i], depth + 1, properties[i]));
  }
  if (napi_define_properties(env, object, properties.size(), properties.data()) == napi_ok) {
    return object;
  }
  // All at once is faster, but does not say which one failed.
  for (size_t i = 0; i < members.size(); ++i) {
    TRY(check(napi_define_properties(env, object, 1, &properties[i]),
              "Failed to set property with field `{}`", members[i].name));
  }
  return object;
}

Result<napi_value> json_value_to_js(napi_env env, const JsonValue& value, size_t depth) {
  return std::visit(
      Overloaded{[&](const JsonArray& array) { return array_to_js(env, array, depth); },
                 [&](const JsonObject& object) { return object_to_js(env, object, depth); },
                 [&](const auto& held) { return to_js(env, held); }},
      value.data);
}

}  // namespace

Result<napi_value> claims_to_js(napi_env env, const ClaimsMap& claims) {
  return object_to_js(env, claims, 0);
}

}  // namespace tokenseal
