// How every call from the host enters and leaves the module.
#pragma once

#include <array>
#include <string_view>

#include "module/host_call.h"
#include "module/js_errors.h"

namespace tokenseal {

// Runs a step that gives a Result<void>, and throws its failure into JavaScript.
template <typename Step>
void run_or_throw(napi_env env, Step step) noexcept {
  if (const auto result = without_exceptions(step); !result) {
    throw_native_error(env, result.error());
  }
}

using Operation = Result<napi_value> (*)(napi_env, napi_callback_info);

// The Node-API callback of an operation: it returns the operation's value or throws its error.
template <Operation operation>
napi_value callback(napi_env env, napi_callback_info info) noexcept {
  napi_value value = nullptr;
  run_or_throw(env, [&]() -> Result<void> {
    value = TRY(operation(env, info));
    return {};
  });
  return value;
}

// Exactly `Count` arguments: missing ones are undefined and further ones are ignored.
template <size_t Count>
Result<std::array<napi_value, Count>> fetch_arguments(napi_env env, napi_callback_info info) {
  std::array<napi_value, Count> arguments{};
  size_t count = Count;
  TRY(check(napi_get_cb_info(env, info, &count, arguments.data(), nullptr, nullptr),
            "Failed to initialize napi function call."));
  return arguments;
}

// The JavaScript function `name`, for the creator of an export.
template <Operation operation>
Result<napi_value> create_function(napi_env env, std::string_view name,
                                   std::string_view native_name) {
  napi_value function = nullptr;
  TRY(check(
      napi_create_function(env, name.data(), name.size(), callback<operation>, nullptr, &function),
      "Failed to register function `{}`", native_name));
  return function;
}

}  // namespace tokenseal
