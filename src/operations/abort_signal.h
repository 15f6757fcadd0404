// Cancelling queued tasks through an AbortSignal. All of this runs on the JavaScript thread.
#pragma once

#include <cstdint>
#include <memory>

#include "module/host_call.h"

namespace tokenseal {

enum class AbortState : std::uint8_t { Pending, Settled, CancelAccepted };

// One task as a signal sees it. The call and then the task own it; the signal only watches, so it
// never reaches the work item of a task that is gone.
struct AbortRegistration {
  napi_async_work work = nullptr;  // set once the work is queued
  AbortState state = AbortState::Pending;
};

// Registers a new task with the signal, which may be any object, and assigns its "onabort".
// Null, with nothing touched, for undefined or null.
Result<std::shared_ptr<AbortRegistration>> read_abort_signal(napi_env env, napi_value signal);

}  // namespace tokenseal
