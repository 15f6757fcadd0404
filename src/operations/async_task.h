// Running a task on the host's thread pool, and settling its Promise.
#pragma once

#include <memory>
#include <tuple>
#include <utility>

#include "module/call_frame.h"
#include "operations/abort_signal.h"

namespace tokenseal {

// The half of a queued task that belongs to the JavaScript thread: its Promise and its work item.
class PendingPromise {
 public:
  // `registration` is null for a call without a signal.
  PendingPromise(napi_env env, std::shared_ptr<AbortRegistration> registration);
  PendingPromise(const PendingPromise&) = delete;
  PendingPromise& operator=(const PendingPromise&) = delete;
  // Deletes the work item, and throws into JavaScript if that fails.
  ~PendingPromise();

  // Gives the Promise. After a success, the host calls `complete` with `record` exactly once.
  Result<napi_value> queue(napi_async_execute_callback execute,
                           napi_async_complete_callback complete, void* record);

  Result<void> settle(const Result<napi_value>& outcome);
  Result<void> reject_as_aborted();

 private:
  napi_env env_;
  std::shared_ptr<AbortRegistration> registration_;
  napi_deferred deferred_ = nullptr;
  napi_async_work work_ = nullptr;
};

// What one work item carries. A pool thread reads `task` and writes `output`, and nothing else;
// the host's queue orders that between the call and the complete step.
template <typename Task>
struct AsyncTaskRecord {
  using Output = decltype(std::declval<const Task&>().run());

  AsyncTaskRecord(napi_env env, Task&& given, std::shared_ptr<AbortRegistration> registration)
      : promise(env, std::move(registration)), task(std::move(given)) {}

  PendingPromise promise;  // first, so that the task is released before the work item is deleted
  Task task;
  Output output;
};

// The execute step, on a pool thread. `Task::run` calls only the pure library.
template <typename Task>
void execute_task(napi_env /*env*/, void* data) noexcept {
  auto& record = *static_cast<AsyncTaskRecord<Task>*>(data);
  record.output = without_exceptions([&] { return record.task.run(); });
}

// The complete step, on the JavaScript thread.
template <typename Task>
void complete_task(napi_env env, napi_status status, void* data) noexcept {
  const std::unique_ptr<AsyncTaskRecord<Task>> record(static_cast<AsyncTaskRecord<Task>*>(data));
  run_or_throw(env, [&] {
    if (status == napi_cancelled) return record->promise.reject_as_aborted();
    return record->promise.settle(without_exceptions([&]() -> Result<napi_value> {
      TRY(check(status));
      const auto output = TRY(std::move(record->output));
      return Task::to_js(env, output);
    }));
  });
}

// Queues `task` and gives its Promise. After a failure nothing is queued and the task is released.
template <typename Task>
Result<napi_value> run_async_task(napi_env env, Task task,
                                  std::shared_ptr<AbortRegistration> registration) {
  auto record =
      std::make_unique<AsyncTaskRecord<Task>>(env, std::move(task), std::move(registration));
  napi_value promise =
      TRY(record->promise.queue(execute_task<Task>, complete_task<Task>, record.get()));
  std::ignore = record.release();  // now the complete step's
  return promise;
}

}  // namespace tokenseal
