// helper.node: what the JavaScript tests need from native code that is not Tokenseal's.
#include <node_api.h>

#include <array>
#include <condition_variable>
#include <mutex>

namespace {

// The state of the pool threads that are being held. Never destroyed: they may outlive main.
struct Gate {
  std::mutex lock;
  std::condition_variable changed;
  int asked = 0;
  int held = 0;
};
Gate& gate = *new Gate;

int foreign_data = 0;

napi_value first_argument(napi_env env, napi_callback_info info) {
  size_t count = 1;
  napi_value argument = nullptr;
  napi_get_cb_info(env, info, &count, &argument, nullptr, nullptr);
  return argument;
}

void wait_for_release(napi_env /*env*/, void* /*data*/) {
  std::unique_lock lock(gate.lock);
  ++gate.held;
  gate.changed.notify_all();
  gate.changed.wait(lock, [] { return gate.asked == 0; });
  --gate.held;
  gate.changed.notify_all();
}

void delete_work(napi_env env, napi_status /*status*/, void* data) {
  auto* work = static_cast<napi_async_work*>(data);
  napi_delete_async_work(env, *work);
  delete work;
}

// Returns once one more pool thread is held, and so once all work queued before it has started.
napi_value hold_thread(napi_env env, napi_callback_info info) {
  auto* work = new napi_async_work;
  std::unique_lock lock(gate.lock);
  ++gate.asked;
  napi_create_async_work(env, nullptr, first_argument(env, info), wait_for_release, delete_work,
                         work, work);
  napi_queue_async_work(env, *work);
  gate.changed.wait(lock, [] { return gate.held == gate.asked; });
  return nullptr;
}

napi_value release_threads(napi_env /*env*/, napi_callback_info /*info*/) {
  std::unique_lock lock(gate.lock);
  gate.asked = 0;
  gate.changed.notify_all();
  gate.changed.wait(lock, [] { return gate.held == 0; });
  return nullptr;
}

napi_value create_external(napi_env env, napi_callback_info /*info*/) {
  napi_value external = nullptr;
  napi_create_external(env, &foreign_data, nullptr, nullptr, &external);
  return external;
}

// Gives its argument, or undefined if that already has a wrap.
napi_value wrap(napi_env env, napi_callback_info info) {
  napi_value object = first_argument(env, info);
  const napi_status status = napi_wrap(env, object, &foreign_data, nullptr, nullptr, nullptr);
  return status == napi_ok ? object : nullptr;
}

// Gives its argument, or undefined unless that holds the pointer of `wrap`.
napi_value if_wrapped(napi_env env, napi_callback_info info) {
  napi_value object = first_argument(env, info);
  void* data = nullptr;
  napi_unwrap(env, object, &data);
  return data == &foreign_data ? object : nullptr;
}

napi_value remove_wrap(napi_env env, napi_callback_info info) {
  napi_value object = first_argument(env, info);
  napi_remove_wrap(env, object, nullptr);
  return object;
}

napi_value tag(napi_env env, napi_callback_info info) {
  constexpr napi_type_tag FOREIGN_TAG = {1, 2};
  napi_value object = first_argument(env, info);
  napi_type_tag_object(env, object, &FOREIGN_TAG);
  return object;
}

napi_property_descriptor method(const char* name, napi_callback callback) {
  return {name, nullptr, callback, nullptr, nullptr, nullptr, napi_default, nullptr};
}

}  // namespace

NAPI_MODULE_INIT() {
  const std::array methods = {
      method("holdThread", hold_thread),         method("releaseThreads", release_threads),
      method("createExternal", create_external), method("wrap", wrap),
      method("ifWrapped", if_wrapped),           method("tag", tag),
      method("removeWrap", remove_wrap),
  };
  napi_define_properties(env, exports, methods.size(), methods.data());
  return exports;
}
