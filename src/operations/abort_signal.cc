#include "operations/abort_signal.h"

#include <set>
#include <string_view>
#include <vector>

#include "module/call_frame.h"
#include "module/js_values.h"

namespace tokenseal {
namespace {

// Other native code can wrap a pointer of its own in an object. We unwrap only one that has this
// random tag.
constexpr napi_type_tag LIST_TAG = {0x9c4be1a75d0f4e63, 0xb28a71f6c3d9450e};

constexpr std::string_view NOT_WRAPPED = "Wrap AbortSignal failed";

// The tasks that were given one signal, in the order of their calls.
class AbortRegistrationList {
 public:
  AbortRegistrationList() { live_lists().insert(this); }
  AbortRegistrationList(const AbortRegistrationList&) = delete;
  AbortRegistrationList& operator=(const AbortRegistrationList&) = delete;
  ~AbortRegistrationList() { live_lists().erase(this); }

  // A tag stays for good, but other native code can still exchange the pointer beneath it.
  static bool is_live(const void* address) { return live_lists().contains(address); }

  // A signal can outlive millions of tasks. Sweeping whenever the list has doubled keeps it in
  // proportion to the live ones, at a constant cost for each call.
  void append(const std::shared_ptr<AbortRegistration>& registration) {
    if (entries_.size() >= sweep_at_) {
      std::erase_if(entries_, [](const auto& entry) { return entry.expired(); });
      sweep_at_ = (2 * entries_.size()) + FIRST_SWEEP;
    }
    entries_.push_back(registration);
  }

  // The host refuses to cancel work that has started, which then runs to its end.
  void cancel_queued(napi_env env) const {
    for (const auto& entry : entries_) {
      const auto task = entry.lock();
      if (!task || task->state != AbortState::Pending || task->work == nullptr) continue;
      if (napi_cancel_async_work(env, task->work) == napi_ok) {
        task->state = AbortState::CancelAccepted;
      }
    }
  }

 private:
  static constexpr size_t FIRST_SWEEP = 16;

  static std::set<const void*>& live_lists() {
    thread_local std::set<const void*> lists;
    return lists;
  }

  std::vector<std::weak_ptr<AbortRegistration>> entries_;
  size_t sweep_at_ = FIRST_SWEEP;
};

Result<AbortRegistrationList*> find_list(napi_env env, napi_value object) {
  constexpr std::string_view NO_LIST = "Unwrap async_task from AbortSignal failed";
  bool is_ours = false;
  TRY(check(napi_check_object_type_tag(env, object, &LIST_TAG, &is_ours), NO_LIST));
  if (!is_ours) return fail(Status::InvalidArg, NO_LIST);
  void* list = nullptr;
  TRY(check(napi_unwrap(env, object, &list), NO_LIST));
  if (!AbortRegistrationList::is_live(list)) return fail(Status::InvalidArg, NO_LIST);
  return static_cast<AbortRegistrationList*>(list);
}

void release_list(napi_env /*env*/, void* list, void* /*hint*/) {
  delete static_cast<AbortRegistrationList*>(list);
}

// The tag goes on only where there is no wrap, since it cannot be taken off again. And it goes on
// before ours: for an object that can hold neither, such as a WebAssembly one, tagging fails while
// wrapping ends the process. For an external, on newer hosts, only its type tells.
Result<AbortRegistrationList*> attach_list(napi_env env, napi_value signal) {
  const napi_valuetype type = TRY(type_of(env, signal));
  void* foreign = nullptr;
  if (!is_object(type) || napi_unwrap(env, signal, &foreign) == napi_ok) {
    return fail(Status::InvalidArg, NOT_WRAPPED);
  }
  auto list = std::make_unique<AbortRegistrationList>();
  TRY(check(napi_type_tag_object(env, signal, &LIST_TAG), NOT_WRAPPED));
  TRY(check(napi_wrap(env, signal, list.get(), release_list, nullptr, nullptr), NOT_WRAPPED));
  return list.release();
}

Result<napi_value> abort_handler(napi_env env, napi_callback_info info) {
  napi_value signal = nullptr;
  TRY(check(napi_get_cb_info(env, info, nullptr, nullptr, &signal, nullptr),
            "Get callback info in AbortController abort callback failed"));
  TRY(find_list(env, signal))->cancel_queued(env);
  napi_value undefined = nullptr;
  TRY(check(napi_get_undefined(env, &undefined),
            "Get undefined in AbortSignal::on_abort callback failed"));
  return undefined;
}

}  // namespace

Result<std::shared_ptr<AbortRegistration>> read_abort_signal(napi_env env, napi_value signal) {
  if (TRY(is_absent(env, signal))) return nullptr;
  auto registration = std::make_shared<AbortRegistration>();
  AbortRegistrationList* list = find_list(env, signal).value_or(nullptr);
  if (list == nullptr) list = TRY(attach_list(env, signal));
  list->append(registration);

  napi_value handler = nullptr;
  TRY(check(napi_create_function(env, "onabort", NAPI_AUTO_LENGTH, callback<abort_handler>, nullptr,
                                 &handler)));
  TRY(check(napi_set_named_property(env, signal, "onabort", handler)));
  return registration;
}

}  // namespace tokenseal
