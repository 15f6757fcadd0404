// Errors on their way to JavaScript, and exceptions on their way from it.
#pragma once

#include "module/host_call.h"

namespace tokenseal {

// The `Error` object that the error carries, if it does; otherwise a new one with `code`,
// `message` and any `cause`.
Result<napi_value> native_error_to_js(napi_env env, const Error& error);

// Leaves an exception pending: the one that already was, or else `error`.
void throw_native_error(napi_env env, const Error& error) noexcept;

bool is_exception_pending(napi_env env);

// Takes the pending exception out of the host.
Result<napi_value> take_exception(napi_env env);

// Takes the pending exception and gives the error that carries it, with its chain of causes.
Error error_from_exception(napi_env env);

}  // namespace tokenseal
