/*
 * Signs claims for a JavaScript caller, either before the call returns or in an async task. Both
 * entry points gather their arguments into the same task, add a missing iat claim to it and leave
 * the signing to its run method, so their tokens come from one path. A failure in a TRY step
 * returns at once and leaves the later steps undone. The functions at the end register the two
 * exports and the task class.
 */
#include "operations/sign.h"

#include <string>
#include <utility>

#include "model/js/claims_input.h"
#include "model/js/header_js.h"
#include "model/js/key_input.h"
#include "module/call_frame.h"
#include "module/js_values.h"
#include "module/registry.h"
#include "operations/abort_signal.h"
#include "operations/async_task.h"
#include "operations/core/sign_claims.h"

namespace tokenseal {
namespace {

struct SignTask {
  ClaimsMap claims;
  KeyInput key;
  Header header;

  Result<std::string> run() const { return sign_claims(claims, header, key.bytes.view()); }
  static constexpr auto to_js = create_js_string;
};

// Arguments are read as claims, key, header, so when several are bad the failure is that of the
// first in this order.
Result<SignTask> read_sign_task(napi_env env, napi_value claims, napi_value key, napi_value header,
                                CallForm form) {
  SignTask task;
  task.claims = TRY(read_claims(env, claims));
  task.key = TRY(read_key_input(env, key, form));
  auto given = TRY(read_header(env, header));
  task.header = given ? merge_header(*std::move(given), default_header()) : default_header();
  return task;
}

Result<napi_value> sign_sync(napi_env env, napi_callback_info info) {
  const auto [claims, key, header] = TRY(fetch_arguments<3>(env, info));
  SignTask task = TRY(read_sign_task(env, claims, key, header, CallForm::Synchronous));
  TRY(add_missing_iat_claim(task.claims));
  return SignTask::to_js(env, TRY(task.run()));
}

Result<napi_value> sign(napi_env env, napi_callback_info info) {
  const auto [claims, key, header, signal] = TRY(fetch_arguments<4>(env, info));
  SignTask task = TRY(read_sign_task(env, claims, key, header, CallForm::Asynchronous));
  auto registration = TRY(read_abort_signal(env, signal));
  // Done before the task is moved away, so the claims are settled at the call and not when the
  // task runs.
  TRY(add_missing_iat_claim(task.claims));
  return run_async_task(env, std::move(task), std::move(registration));
}

Result<napi_value> create_sign_function(napi_env env) {
  return create_function<sign>(env, "sign", "sign");
}

Result<napi_value> create_sign_sync_function(napi_env env) {
  return create_function<sign_sync>(env, "signSync", "sign_sync");
}

}  // namespace

void register_sign_export() { add_export("sign", create_sign_function); }
void register_sign_sync_export() { add_export("signSync", create_sign_sync_function); }
void register_sign_task_class() { add_class(typeid(SignTask), "SignTask", {}); }

}  // namespace tokenseal
