#include "module/js_values.h"

#include <array>

namespace tokenseal {
namespace {

constexpr std::string_view STRING_NOT_COPIED = "Failed to copy a JavaScript string";

Result<size_t> utf8_length(napi_env env, napi_value string) {
  size_t length = 0;
  TRY(check(napi_get_value_string_utf8(env, string, nullptr, 0, &length), STRING_NOT_COPIED));
  return length;
}

// The host ends the text with a NUL, for which `buffer` must have room. Gives the text's length.
Result<size_t> copy_utf8(napi_env env, napi_value string, std::span<char> buffer) {
  size_t written = 0;
  TRY(check(napi_get_value_string_utf8(env, string, buffer.data(), buffer.size(), &written),
            STRING_NOT_COPIED));
  return written;
}

}  // namespace

Result<napi_valuetype> type_of(napi_env env, napi_value value) {
  napi_valuetype type = napi_undefined;
  TRY(check(napi_typeof(env, value, &type)));
  return type;
}

std::string_view type_name(napi_valuetype type) {
  static constexpr std::array NAMES = {"Undefined", "Null",   "Boolean",  "Number",  "String",
                                       "Symbol",    "Object", "Function", "External"};
  const auto index = static_cast<size_t>(type);
  return index < NAMES.size() ? NAMES[index] : "Unknown";
}

Result<bool> is_absent(napi_env env, napi_value argument) {
  napi_valuetype type = napi_undefined;
  TRY(check(napi_typeof(env, argument, &type),
            "Failed to convert JavaScript value into an optional value"));
  return type == napi_undefined || type == napi_null;
}

Result<bool> read_js_boolean(napi_env env, napi_value value) {
  bool boolean = false;
  TRY(check(napi_get_value_bool(env, value, &boolean),
            "Failed to convert JavaScript value into a boolean"));
  return boolean;
}

Result<std::string> copy_js_string(napi_env env, napi_value string) {
  std::string text(TRY(utf8_length(env, string)) + 1, '\0');
  text.resize(TRY(copy_utf8(env, string, text)));
  return text;
}

Result<SecretBytes> copy_js_secret(napi_env env, napi_value string) {
  SecretBytes secret(TRY(utf8_length(env, string)) + 1);
  secret.truncate(TRY(copy_utf8(env, string, secret.span())));
  return secret;
}

Result<std::string> string_form(napi_env env, napi_value value) {
  napi_value string = nullptr;
  TRY(check(napi_coerce_to_string(env, value, &string), "Failed to convert a value to a string"));
  return copy_js_string(env, string);
}

Result<napi_value> create_js_string(napi_env env, std::string_view text) {
  napi_value string = nullptr;
  TRY(check(napi_create_string_utf8(env, text.data(), text.size(), &string),
            "Failed to convert a native string into a JavaScript `string`"));
  return string;
}

Result<napi_value> create_js_object(napi_env env, std::string_view reason) {
  napi_value object = nullptr;
  TRY(check(napi_create_object(env, &object), reason));
  return object;
}

Result<std::uint32_t> array_length(napi_env env, napi_value array) {
  std::uint32_t length = 0;
  TRY(check(napi_get_array_length(env, array, &length), "Failed to get Array length"));
  return length;
}

// V8 allows native frames some 40 KiB past its stack limit, and ends the process if a collection
// starts beyond that. Sixteen levels stay well within it. Node-API has no call that only tests the
// stack, but running a script does, and an empty one runs nobody's code.
Result<void> check_stack(napi_env env, size_t depth) {
  if (depth == 0 || depth % 16 != 0) return {};
  constexpr std::string_view NOT_TESTED = "Failed to test the stack";
  napi_value script = TRY(create_js_string(env, ""));
  // Without a scope of its own, what each run allocates would be held until the walk has ended.
  napi_handle_scope scope = nullptr;
  TRY(check(napi_open_handle_scope(env, &scope), NOT_TESTED));
  napi_value ignored = nullptr;
  const napi_status status = napi_run_script(env, script, &ignored);
  TRY(check(napi_close_handle_scope(env, scope), NOT_TESTED));
  return check(status, NOT_TESTED);
}

}  // namespace tokenseal
