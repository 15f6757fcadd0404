#include "module/registry.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <shared_mutex>

#include "module/call_frame.h"

namespace tokenseal {
namespace {

struct ExportEntry {
  const char* name = nullptr;
  ExportCreator creator = nullptr;
};

struct ClassEntry {
  const std::type_info* type = nullptr;
  const char* name = nullptr;
  std::span<const napi_property_descriptor> descriptors;
};

// Of fixed size, because loading has no way to report a failed allocation.
template <typename Entry, size_t Capacity>
struct Registry {
  void add(const Entry& entry) {
    const std::unique_lock exclusive(lock);
    slots.at(count++) = entry;
  }
  std::span<const Entry> entries() const { return std::span(slots).first(count); }

  std::shared_mutex lock;
  std::array<Entry, Capacity> slots;
  size_t count = 0;
};

// Constant-initialised, so they are ready whichever initialiser the loader runs first.
constinit Registry<ExportEntry, 6> EXPORT_REGISTRY;
constinit Registry<ClassEntry, 2> CLASS_REGISTRY;
constinit std::atomic<unsigned> registration_count = 0;
constinit std::atomic<bool> first_registration_done = false;

void spin_wait_hint() {
#if defined(__x86_64__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

void wait_for_first_registration() {
  if (registration_count.fetch_add(1) == 0) return;
  while (!first_registration_done.load(std::memory_order_acquire)) spin_wait_hint();
}

napi_value default_class_constructor(napi_env env, napi_callback_info /*info*/) {
  napi_throw_error(env, nullptr, "Class contains no `constructor`, can not new it!");
  return nullptr;
}

Result<void> attach(napi_env env, napi_value exports, const ExportEntry& entry) {
  napi_value value = TRY(entry.creator(env));
  return check(napi_set_named_property(env, exports, entry.name, value),
               "Failed to register export `{}`", entry.name);
}

Result<void> attach(napi_env env, napi_value exports, const ClassEntry& entry) {
  constexpr std::string_view NOT_REGISTERED = "Failed to register class `{}`";
  napi_value value = nullptr;
  TRY(check(napi_define_class(env, entry.name, std::strlen(entry.name), default_class_constructor,
                              nullptr, entry.descriptors.size(), entry.descriptors.data(), &value),
            NOT_REGISTERED, entry.name));
  return check(napi_set_named_property(env, exports, entry.name, value), NOT_REGISTERED,
               entry.name);
}

// A failure is thrown, and the next entry is tried all the same.
template <template <typename> typename Lock>
void attach_all(napi_env env, napi_value exports, auto& registry) {
  const Lock<std::shared_mutex> held(registry.lock);
  for (const auto& entry : registry.entries()) {
    run_or_throw(env, [&] { return attach(env, exports, entry); });
  }
}

}  // namespace

void add_export(const char* name, ExportCreator creator) { EXPORT_REGISTRY.add({name, creator}); }

void add_class(const std::type_info& type, const char* name,
               std::span<const napi_property_descriptor> descriptors) {
  CLASS_REGISTRY.add({&type, name, descriptors});
}

// The shared object's only exported symbol. The host calls it once for each environment.
extern "C" [[gnu::visibility("default")]] napi_value napi_register_module_v1(napi_env env,
                                                                             napi_value exports) {
  wait_for_first_registration();
  attach_all<std::unique_lock>(env, exports, EXPORT_REGISTRY);
  attach_all<std::shared_lock>(env, exports, CLASS_REGISTRY);
  first_registration_done.store(true, std::memory_order_release);
  return exports;
}

}  // namespace tokenseal
