/*
 * Converts a JavaScript string to a native one, and for any failure builds an error that describes
 * the value. Here read_string and describe call each other: an object is shown through
 * JSON.stringify and a function through its name, and both results are again read as strings. The
 * depth passed between them ends the recursion.
 */
#include "module/js_string.h"

#include "module/js_errors.h"
#include "module/js_values.h"

namespace tokenseal {
namespace {

// A description reads further values, which may need describing in turn: a function's `name` can
// be the function itself. Past this depth only the type is named.
constexpr int MAX_DESCRIPTION_DEPTH = 8;

Result<std::string> read_string(napi_env env, napi_value value, int depth);

Result<napi_value> get_property(napi_env env, napi_value object, const char* name) {
  napi_value value = nullptr;
  TRY(check(napi_get_named_property(env, object, name, &value), "Failed to get `{}`", name));
  return value;
}

Result<napi_value> json_stringify(napi_env env, napi_value value) {
  napi_value global = nullptr;
  TRY(check(napi_get_global(env, &global), "Failed to get the global object"));
  napi_value json = TRY(get_property(env, global, "JSON"));
  napi_value stringify = TRY(get_property(env, json, "stringify"));

  napi_value text = nullptr;
  const napi_status status = napi_call_function(env, json, stringify, 1, &value, &text);
  // A getter, a toJSON or a cycle can throw. The exception is taken out of the host and travels on
  // as the error, so it does not stay pending.
  if (status != napi_ok && is_exception_pending(env)) return Failure(error_from_exception(env));
  TRY(check(status, "Failed to call `JSON.stringify`"));
  return text;
}

Result<std::string> describe(napi_env env, napi_value value, int depth) {
  const napi_valuetype type = TRY(type_of(env, value));
  if (type == napi_boolean || type == napi_number) {
    return fill_in("{} {} ", type_name(type), TRY(string_form(env, value)));
  }
  if (type == napi_object && depth < MAX_DESCRIPTION_DEPTH) {
    napi_value json = TRY(json_stringify(env, value));
    // If the result is not a string, such as undefined from a toJSON, the failure about that inner
    // value is returned in place of this description.
    return fill_in("Object {}", TRY(read_string(env, json, depth + 1)));
  }
  if (type == napi_function && depth < MAX_DESCRIPTION_DEPTH) {
    napi_value property = TRY(get_property(env, value, "name"));
    const std::string name = TRY(read_string(env, property, depth + 1));
    return fill_in("function {}(..) ", name.empty() ? "anonymous" : name);
  }
  return std::string(type_name(type));
}

Result<std::string> read_string(napi_env env, napi_value value, int depth) {
  auto text = copy_js_string(env, value);
  if (text) return text;
  // Describing can run JavaScript, so it is done only once the copy has failed.
  return fail(text.error().status, "Failed to convert JavaScript value `{}` into a native string",
              TRY(describe(env, value, depth)));
}

}  // namespace

Result<std::string> read_js_string(napi_env env, napi_value value) {
  return read_string(env, value, 0);
}

}  // namespace tokenseal
