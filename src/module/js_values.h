// The small steps on JavaScript values that several readers and writers share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "module/host_call.h"
#include "support/secret_bytes.h"

namespace tokenseal {

Result<napi_valuetype> type_of(napi_env env, napi_value value);

inline bool is_object(napi_valuetype type) { return type == napi_object || type == napi_function; }

// "Undefined", "Null", "Boolean" and so on; "Unknown" for a bigint or anything newer.
std::string_view type_name(napi_valuetype type);

// Whether an optional argument was left out, that is, is undefined or null.
Result<bool> is_absent(napi_env env, napi_value argument);

Result<bool> read_js_boolean(napi_env env, napi_value value);

// The UTF-8 bytes of a value that is known to be a string, NULs included. The host writes a lone
// surrogate as U+FFFD. For a value of unknown type there is `read_js_string`.
Result<std::string> copy_js_string(napi_env env, napi_value string);
Result<SecretBytes> copy_js_secret(napi_env env, napi_value string);

// The value converted to a string as JavaScript converts it, which may run code and throw.
Result<std::string> string_form(napi_env env, napi_value value);

Result<napi_value> create_js_string(napi_env env, std::string_view text);

// An empty object, or the failure `reason`.
Result<napi_value> create_js_object(napi_env env, std::string_view reason);

Result<std::uint32_t> array_length(napi_env env, napi_value array);

// For a walk that calls the host, on opening an array or object inside `depth` others. Near the end
// of the JavaScript stack it fails, with the host's RangeError pending.
Result<void> check_stack(napi_env env, size_t depth);

// Reads each element of an array with `read_element(env, element)`, up to the first failure.
// The length is taken once and reserves nothing: a sparse array can claim any length.
template <typename Element, typename ReadElement>
Result<std::vector<Element>> read_js_array(napi_env env, napi_value array,
                                           ReadElement read_element) {
  const std::uint32_t length = TRY(array_length(env, array));
  std::vector<Element> elements;
  for (std::uint32_t index = 0; index < length; ++index) {
    napi_value element = nullptr;
    TRY(check(napi_get_element(env, array, index, &element),
              "Failed to get element with index `{}`", index));
    elements.push_back(TRY(read_element(env, element)));
  }
  return elements;
}

// Asked for a longer array than this, V8 does not fail but ends the process.
inline constexpr size_t MAX_JS_ARRAY_LENGTH = (1 << 27) - 3;

// A new array of `to_js(env, element)` for each element.
template <typename Element, typename ToJs>
Result<napi_value> create_js_array(napi_env env, const std::vector<Element>& elements, ToJs to_js) {
  constexpr std::string_view NOT_CREATED = "Failed to create napi Array";
  if (elements.size() > MAX_JS_ARRAY_LENGTH) return fail(Status::GenericFailure, NOT_CREATED);
  napi_value array = nullptr;
  TRY(check(napi_create_array_with_length(env, elements.size(), &array), NOT_CREATED));
  for (std::uint32_t index = 0; index < elements.size(); ++index) {
    napi_value element = TRY(to_js(env, elements[index]));
    TRY(check(napi_set_element(env, array, index, element), "Failed to set element with index `{}`",
              index));
  }
  return array;
}

}  // namespace tokenseal
