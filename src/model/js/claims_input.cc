/*
 * Copies a JavaScript object into a JSON tree by recursion. read_json_value chooses by type and
 * sends arrays and objects to read_container, which applies the limits on nesting before
 * read_array or read_object comes back to read_json_value one level deeper. The first failure ends
 * the whole walk through TRY, so no partial claims are returned. Numbers go through
 * read_json_number, which can also be called by itself.
 */
#include "model/js/claims_input.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "module/js_string.h"
#include "module/js_values.h"

namespace tokenseal {
namespace {

// In these functions `depth` counts the arrays and objects that are open around the value.
Result<JsonValue> read_json_value(napi_env env, napi_value value, napi_valuetype type,
                                  size_t depth);

// The text has lost any lone surrogate, so only the host's own key still finds the property.
struct PropertyName {
  napi_value key;
  std::string text;
};

Result<std::vector<PropertyName>> read_property_names(napi_env env, napi_value object) {
  napi_value keys = nullptr;
  // Lists enumerable properties with string keys, inherited ones included. Symbol keys are left
  // out without an error.
  TRY(check(napi_get_property_names(env, object, &keys),
            "Failed to get property names of given object"));
  std::vector<PropertyName> names(TRY(array_length(env, keys)));
  for (std::uint32_t index = 0; PropertyName & name : names) {
    TRY(check(napi_get_element(env, keys, index++, &name.key)));
    name.text = TRY(read_js_string(env, name.key));
  }
  return names;
}

Result<JsonObject> read_object(napi_env env, napi_value object, size_t depth) {
  // The names are collected before any value is read. A getter that runs during the loop can
  // change the object, but not this list.
  const std::vector<PropertyName> names = TRY(read_property_names(env, object));
  JsonObject members;
  members.reserve(names.size());
  for (const PropertyName& name : names) {
    napi_value value = nullptr;
    TRY(check(napi_get_property(env, object, name.key, &value),
              "Failed to get property with field `{}`", name.text));
    const napi_valuetype type = TRY(type_of(env, value));
    // An undefined member is dropped, so {a: undefined} becomes {}.
    if (type == napi_undefined) continue;
    members.insert(name.text, TRY(read_json_value(env, value, type, depth + 1)));
  }
  return members;
}

Result<JsonArray> read_array(napi_env env, napi_value array, size_t depth) {
  return read_js_array<JsonValue>(env, array, [=](auto, napi_value element) -> Result<JsonValue> {
    return read_json_value(env, element, TRY(type_of(env, element)), depth + 1);
  });
}

Result<JsonValue> read_container(napi_env env, napi_value value, size_t depth) {
  // `depth` containers are already open around this one. In {a: {b: []}} the object under `a`
  // arrives with 1 and the array with 2. A cyclic value would recurse without end, and it is this
  // test that stops it.
  if (depth >= MAX_JSON_DEPTH) {
    return fail(Status::InvalidArg, "Claims are cyclic or nested more than {} levels deep",
                MAX_JSON_DEPTH);
  }
  TRY(check_stack(env, depth));
  bool is_array = false;
  // The type of an array is also napi_object, hence the separate test. Everything else is read by
  // its properties and toJSON is not called, so a Date becomes an empty object.
  TRY(check(napi_is_array(env, value, &is_array), "Failed to detect whether given js is an array"));
  if (is_array) return as_json_value(read_array(env, value, depth));
  return as_json_value(read_object(env, value, depth));
}

Failure unrepresentable(std::string_view what) {
  return fail(Status::InvalidArg, "{} cannot be represented as a JSON value", what);
}

Result<JsonValue> read_json_value(napi_env env, napi_value value, napi_valuetype type,
                                  size_t depth) {
  switch (type) {
    case napi_null:
      return JsonValue{nullptr};
    case napi_boolean:
      return as_json_value(read_js_boolean(env, value));
    case napi_number:
      return as_json_value(read_json_number(env, value));
    case napi_string:
      return as_json_value(read_js_string(env, value));
    case napi_object:
      return read_container(env, value, depth);
    // Only array elements get here, since read_object drops undefined members first. A gap in an
    // array would shift or alter its neighbours' meaning, so it is an error.
    case napi_undefined:
      return unrepresentable("undefined");
    case napi_symbol:
      return unrepresentable("JavaScript symbols");
    case napi_function:
      return unrepresentable("JavaScript functions");
    case napi_external:
      return unrepresentable("External JavaScript objects");
    // BigInt values end up here.
    default:
      return unrepresentable("JavaScript values of any other kind");
  }
}

}  // namespace

// Starts below read_container, so the top level is read as an object without an array test, and
// its members begin at depth 1.
Result<ClaimsMap> read_claims(napi_env env, napi_value value) { return read_object(env, value, 0); }

Result<JsonNumber> read_json_number(napi_env env, napi_value value) {
  double number = 0;
  if (const napi_status status = napi_get_value_double(env, value, &number); status != napi_ok) {
    // The type is looked up for the message alone, which names it and not the value.
    const napi_valuetype type = TRY(type_of(env, value));
    return fail(status_from_code(status),
                "Failed to convert JavaScript value `{}` into a 64-bit floating-point number",
                type_name(type));
  }
  // JSON has no form for NaN or the infinities.
  if (!std::isfinite(number)) {
    return fail(Status::InvalidArg, "The JavaScript number cannot be converted to a JSON number");
  }
  // Whole numbers from -2^31 to 2^32 - 1 go on to become integers; the rest stay doubles. So
  // 4294967295 is converted, while 4294967296 and 1.5 are not. The bounds also keep both casts
  // below within range.
  if (number != std::trunc(number) || number > std::numeric_limits<std::uint32_t>::max() ||
      number < std::numeric_limits<std::int32_t>::min()) {
    return number;
  }
  // Negative zero is not below zero, so it becomes an unsigned 0 and loses its sign.
  if (number < 0) return static_cast<std::int64_t>(number);
  return static_cast<std::uint64_t>(number);
}

}  // namespace tokenseal
