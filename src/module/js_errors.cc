#include "module/js_errors.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "module/carried_value.h"
#include "module/js_values.h"

namespace tokenseal {
namespace {

// A chain of causes can loop. What lies beyond this many is dropped.
constexpr int MAX_CAUSES = 32;

napi_value carried_value(napi_env env, const Error& error) {
  return error.carried ? error.carried->get(env).value_or(nullptr) : nullptr;
}

bool is_error_object(napi_env env, napi_value value) {
  bool is_error = false;
  return value != nullptr && napi_is_error(env, value, &is_error) == napi_ok && is_error;
}

Result<napi_value> create_message(napi_env env, std::string_view reason) {
  // A reason that quotes its input can be longer than any JavaScript string.
  auto message = create_js_string(env, reason);
  if (message) return message;
  return create_js_string(env, message.error().reason);
}

// Looking at a thrown value can throw again. That must not displace the first exception.
template <typename T>
T unless_it_throws(napi_env env, Result<T> result, T fallback) {
  if (result) return *std::move(result);
  std::ignore = take_exception(env);
  return fallback;
}

// Null if the value has no cause.
Result<napi_value> cause_of(napi_env env, napi_value value) {
  if (!is_object(TRY(type_of(env, value)))) return nullptr;
  napi_value cause = nullptr;
  TRY(check(napi_get_named_property(env, value, "cause", &cause)));
  return TRY(is_absent(env, cause)) ? nullptr : cause;
}

Error error_from_value(napi_env env, napi_value value, int causes_left) {
  Error error{.reason = unless_it_throws<std::string>(env, string_form(env, value),
                                                      "Exception without a string form")};
  error.carried = unless_it_throws(env, CarriedValue::hold(env, value), {});
  if (causes_left == 0) return error;
  if (napi_value cause = unless_it_throws(env, cause_of(env, value), {})) {
    error.cause = std::make_shared<Error>(error_from_value(env, cause, causes_left - 1));
  }
  return error;
}

}  // namespace

Result<napi_value> native_error_to_js(napi_env env, const Error& error) {
  if (napi_value carried = carried_value(env, error); is_error_object(env, carried)) return carried;

  napi_value code = TRY(create_js_string(env, status_name(error.status)));
  napi_value message = TRY(create_message(env, error.reason));
  // Making an error would cancel the termination of a worker. This call fails during one.
  TRY(check(napi_coerce_to_string(env, message, &message), "Failed to create error"));
  napi_value object = nullptr;
  TRY(check(napi_create_error(env, code, message, &object), "Failed to create error"));
  if (error.cause) {
    napi_value cause = carried_value(env, *error.cause);
    if (cause == nullptr) cause = TRY(native_error_to_js(env, *error.cause));
    TRY(check(napi_set_named_property(env, object, "cause", cause), "Failed to set `cause`"));
  }
  return object;
}

void throw_native_error(napi_env env, const Error& error) noexcept {
  // Left where it is: taken and thrown again, a script's timeout would become catchable.
  if (is_exception_pending(env)) return;
  const auto thrown = without_exceptions([&]() -> Result<void> {
    napi_value exception = TRY(native_error_to_js(env, error));
    return check(napi_throw(env, exception));
  });
  // A failed call must never look like one that returned undefined.
  if (!thrown) napi_throw_error(env, status_name(error.status), thrown.error().reason.c_str());
}

bool is_exception_pending(napi_env env) {
  bool pending = false;
  return napi_is_exception_pending(env, &pending) == napi_ok && pending;
}

Result<napi_value> take_exception(napi_env env) {
  napi_value exception = nullptr;
  TRY(check(napi_get_and_clear_last_exception(env, &exception), "Failed to get the exception"));
  return exception;
}

Error error_from_exception(napi_env env) {
  auto exception = take_exception(env);
  return exception ? error_from_value(env, *exception, MAX_CAUSES) : std::move(exception).error();
}

}  // namespace tokenseal
