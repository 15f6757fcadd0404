#include "operations/verify.h"

#include <string>
#include <utility>

#include "model/js/key_input.h"
#include "model/js/validation_js.h"
#include "module/call_frame.h"
#include "module/js_string.h"
#include "module/registry.h"
#include "operations/abort_signal.h"
#include "operations/async_task.h"
#include "operations/claims_output.h"
#include "operations/core/verify_token.h"

namespace tokenseal {
namespace {

struct VerifyTask {
  std::string token;
  KeyInput key;
  Validation validation;

  Result<ClaimsMap> run() const { return verify_token(token, key.bytes.view(), validation); }
  static constexpr auto to_js = claims_to_js;
};

Result<VerifyTask> read_verify_task(napi_env env, napi_value token, napi_value key,
                                    napi_value validation, CallForm form) {
  VerifyTask task;
  task.token = TRY(read_js_string(env, token));
  task.key = TRY(read_key_input(env, key, form));
  if (auto given = TRY(read_validation(env, validation))) task.validation = *std::move(given);
  return task;
}

Result<napi_value> verify_sync(napi_env env, napi_callback_info info) {
  const auto [token, key, validation] = TRY(fetch_arguments<3>(env, info));
  const VerifyTask task = TRY(read_verify_task(env, token, key, validation, CallForm::Synchronous));
  return VerifyTask::to_js(env, TRY(task.run()));
}

Result<napi_value> verify(napi_env env, napi_callback_info info) {
  const auto [token, key, validation, signal] = TRY(fetch_arguments<4>(env, info));
  VerifyTask task = TRY(read_verify_task(env, token, key, validation, CallForm::Asynchronous));
  auto registration = TRY(read_abort_signal(env, signal));
  return run_async_task(env, std::move(task), std::move(registration));
}

Result<napi_value> create_verify_function(napi_env env) {
  return create_function<verify>(env, "verify", "verify");
}

Result<napi_value> create_verify_sync_function(napi_env env) {
  return create_function<verify_sync>(env, "verifySync", "verify_sync");
}

}  // namespace

void register_verify_export() { add_export("verify", create_verify_function); }
void register_verify_sync_export() { add_export("verifySync", create_verify_sync_function); }
void register_verify_task_class() { add_class(typeid(VerifyTask), "VerifyTask", {}); }

}  // namespace tokenseal
