#include "operations/claims_output.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "module/js_values.h"

namespace tokenseal {
namespace {

Result<napi_value> json_value_to_js(napi_env env, const JsonValue& value);

// One `to_js` for each type that a JsonValue or a JsonNumber can hold.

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

Result<napi_value> to_js(napi_env env, const JsonArray& array) {
  return create_js_array(env, array, json_value_to_js);
}

Result<napi_value> to_js(napi_env env, const JsonObject& object) {
  return claims_to_js(env, object);
}

Result<napi_value> json_value_to_js(napi_env env, const JsonValue& value) {
  return std::visit([&](const auto& held) { return to_js(env, held); }, value.data);
}

// Members are defined, not assigned: assigning "__proto__" would let the token choose the
// object's prototype.
Result<void> describe_member(napi_env env, const JsonMember& member,
                             napi_property_descriptor& property) {
  const std::string& name = member.name;
  property.attributes = napi_default_jsproperty;
  property.value = TRY(json_value_to_js(env, member.value));
  // The host finds a key fastest from a C string, but that cannot hold a NUL.
  if (!name.contains('\0')) {
    property.utf8name = name.c_str();
    return {};
  }
  return check(napi_create_string_utf8(env, name.data(), name.size(), &property.name),
               "Failed to create property key with `{}`", name);
}

}  // namespace

Result<napi_value> claims_to_js(napi_env env, const ClaimsMap& claims) {
  napi_value object = TRY(create_js_object(env, "Failed to create napi Object"));
  const auto members = claims.members();
  std::vector<napi_property_descriptor> properties(members.size());
  for (size_t i = 0; i < members.size(); ++i) TRY(describe_member(env, members[i], properties[i]));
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

}  // namespace tokenseal
