/*
 * Copies the key argument out of JavaScript into native memory. A string is copied directly; a
 * Uint8Array is first viewed in place and then copied before any more JavaScript can run. For an
 * asynchronous call the result also holds a strong reference to the array, which its deleter gives
 * up when the KeyInput is destroyed.
 */
#include "model/js/key_input.h"

#include <string_view>

#include "module/call_frame.h"
#include "module/js_values.h"

namespace tokenseal {
namespace {

Failure wrong_key_type() {
  return fail(Status::InvalidArg, "The key is none of the accepted types: string, Uint8Array, ");
}

// Valid only until JavaScript next runs.
Result<std::string_view> view_uint8_array(napi_env env, napi_value value) {
  bool is_typed_array = false;
  // For an element type that it has no name for, the host leaves this as it is.
  napi_typedarray_type type = napi_int8_array;
  size_t length = 0;
  void* data = nullptr;
  napi_value buffer = nullptr;
  bool is_detached = false;
  if (napi_is_typedarray(env, value, &is_typed_array) != napi_ok || !is_typed_array ||
      napi_get_typedarray_info(env, value, &type, &length, &data, &buffer, nullptr) != napi_ok ||
      type != napi_uint8_array ||
      napi_is_detached_arraybuffer(env, buffer, &is_detached) != napi_ok) {
    return wrong_key_type();
  }
  // It would read as the empty secret, with which anyone can sign.
  if (is_detached) return fail(Status::InvalidArg, "The key's buffer is detached");
  // An empty array may come without a data pointer; it gives an empty view, not a failure.
  return data == nullptr ? "" : std::string_view(static_cast<const char*>(data), length);
}

}  // namespace

void ReleaseKeyArray::operator()(napi_ref array) const noexcept {
  // The count drops from 1 to 0 before the deletion. Each step reports for itself, so the second
  // is attempted even if the first fails.
  run_or_throw(env, [&] {
    return check(napi_reference_unref(env, array, nullptr),
                 "Failed to unref ArrayBuffer reference in drop");
  });
  run_or_throw(env, [&] {
    return check(napi_delete_reference(env, array),
                 "Failed to delete ArrayBuffer reference in drop");
  });
}

Result<KeyInput> read_key_input(napi_env env, napi_value value, CallForm form) {
  KeyInput key;
  // A failed type query counts as not a string, and the array path then decides.
  if (type_of(env, value).value_or(napi_undefined) == napi_string) {
    key.bytes = TRY(copy_js_secret(env, value));
    return key;
  }
  key.bytes = SecretBytes(TRY(view_uint8_array(env, value)));
  if (form == CallForm::Asynchronous) {
    napi_ref array = nullptr;
    if (napi_create_reference(env, value, 1, &array) != napi_ok) return wrong_key_type();
    key.array = {array, ReleaseKeyArray{env}};
  }
  return key;
}

}  // namespace tokenseal
