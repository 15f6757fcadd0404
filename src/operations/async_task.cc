#include "operations/async_task.h"

#include "module/js_values.h"

namespace tokenseal {
namespace {

// An exception that building the result raised is the reason, as it is for a synchronous call.
// Left pending, it would be an uncaught one.
Result<napi_value> rejection_reason(napi_env env, const Error& error) {
  return is_exception_pending(env) ? take_exception(env) : native_error_to_js(env, error);
}

}  // namespace

PendingPromise::PendingPromise(napi_env env, std::shared_ptr<AbortRegistration> registration)
    : env_(env),
      registration_(registration ? std::move(registration)
                                 : std::make_shared<AbortRegistration>()) {}

PendingPromise::~PendingPromise() {
  if (work_ == nullptr) return;
  registration_->work = nullptr;
  run_or_throw(
      env_, [&] { return check(napi_delete_async_work(env_, work_), "Delete async work failed"); });
}

Result<napi_value> PendingPromise::queue(napi_async_execute_callback execute,
                                         napi_async_complete_callback complete, void* record) {
  napi_value name = nullptr;
  TRY(check(napi_get_undefined(env_, &name), "Get undefined failed in async_work::run"));
  napi_value promise = nullptr;
  TRY(check(napi_create_promise(env_, &deferred_, &promise),
            "Create promise failed in async_work::run"));
  TRY(check(napi_create_async_work(env_, promise, name, execute, complete, record, &work_),
            "Create async work failed in async_work::run"));
  TRY(check(napi_queue_async_work(env_, work_), "Queue async work failed in async_work::run"));
  registration_->work = work_;
  return promise;
}

Result<void> PendingPromise::settle(const Result<napi_value>& outcome) {
  if (outcome) {
    TRY(check(napi_resolve_deferred(env_, deferred_, *outcome), "Resolve promise failed"));
  } else {
    napi_value reason = TRY(rejection_reason(env_, outcome.error()));
    TRY(check(napi_reject_deferred(env_, deferred_, reason), "Reject promise failed"));
  }
  registration_->state = AbortState::Settled;
  return {};
}

Result<void> PendingPromise::reject_as_aborted() {
  const Error aborted{.reason = "AbortError", .status = Status::Cancelled};
  napi_value error = TRY(native_error_to_js(env_, aborted));
  napi_value name = TRY(create_js_string(env_, aborted.reason));
  TRY(check(napi_set_named_property(env_, error, "name", name), "Failed to set property"));
  return check(napi_reject_deferred(env_, deferred_, error), "Reject AbortError failed");
}

}  // namespace tokenseal
