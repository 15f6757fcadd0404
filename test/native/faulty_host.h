// Included before every source of faulty_host.node. A test sets HOST_FAULT to
// "name status skip times": after `skip` calls of that name, the next `times` fail with that
// status, and then the variable is removed.
#pragma once

#include <node_api.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Puts a shim before the Node-API calls listed below, so that a test can make a chosen one fail.
// Each wrapped call first asks injected_status, which reads HOST_FAULT anew and gives either
// napi_ok, upon which the real function runs, or the status to report in its place. A variable
// that is unset or lacks one of its four fields injects nothing. The count of matching calls is a
// static of an inline function, so all sources of the module share it.
[[gnu::noinline]] inline napi_status injected_status(const char* call) {
  static int calls = 0;
  const char* fault = std::getenv("HOST_FAULT");
  char name[64] = "";
  int status = 0;
  int skip = 0;
  int times = 0;
  if (fault == nullptr || std::sscanf(fault, "%63s %d %d %d", name, &status, &skip, &times) != 4) {
    return napi_ok;
  }
  // The name is compared first, so calls of other functions do not use up `skip`. With skip 2 and
  // times 1, the count goes 0, 1 and lets both calls pass; the third finds 2 and fails.
  if (std::strcmp(name, call) != 0 || calls++ < skip) return napi_ok;
  // The count already includes this call: 3 == 2 + 1 ends the example above. It returns to zero so
  // that the next fault a test sets starts afresh.
  if (calls == skip + times) {
    calls = 0;
    unsetenv("HOST_FAULT");
  }
  return static_cast<napi_status>(status);
}

// napi_ok is zero, so `?:` makes the real call only where nothing is injected. An injected failure
// therefore has no side effects, and output arguments stay as the caller left them.
#define FAULTY(call, ...) (injected_status(#call) ?: call(__VA_ARGS__))

// These must follow the include of node_api.h, or they would rewrite its declarations. A macro is
// not expanded again inside its own expansion, so the inner name reaches the real function.
#define napi_create_array_with_length(...) FAULTY(napi_create_array_with_length, __VA_ARGS__)
#define napi_create_async_work(...) FAULTY(napi_create_async_work, __VA_ARGS__)
#define napi_create_double(...) FAULTY(napi_create_double, __VA_ARGS__)
#define napi_create_function(...) FAULTY(napi_create_function, __VA_ARGS__)
#define napi_create_int64(...) FAULTY(napi_create_int64, __VA_ARGS__)
#define napi_create_object(...) FAULTY(napi_create_object, __VA_ARGS__)
#define napi_create_promise(...) FAULTY(napi_create_promise, __VA_ARGS__)
#define napi_create_reference(...) FAULTY(napi_create_reference, __VA_ARGS__)
#define napi_create_string_utf8(...) FAULTY(napi_create_string_utf8, __VA_ARGS__)
#define napi_define_class(...) FAULTY(napi_define_class, __VA_ARGS__)
#define napi_define_properties(...) FAULTY(napi_define_properties, __VA_ARGS__)
#define napi_delete_async_work(...) FAULTY(napi_delete_async_work, __VA_ARGS__)
#define napi_delete_reference(...) FAULTY(napi_delete_reference, __VA_ARGS__)
#define napi_get_array_length(...) FAULTY(napi_get_array_length, __VA_ARGS__)
#define napi_get_boolean(...) FAULTY(napi_get_boolean, __VA_ARGS__)
#define napi_get_cb_info(...) FAULTY(napi_get_cb_info, __VA_ARGS__)
#define napi_get_element(...) FAULTY(napi_get_element, __VA_ARGS__)
#define napi_get_named_property(...) FAULTY(napi_get_named_property, __VA_ARGS__)
#define napi_get_null(...) FAULTY(napi_get_null, __VA_ARGS__)
#define napi_get_property(...) FAULTY(napi_get_property, __VA_ARGS__)
#define napi_get_property_names(...) FAULTY(napi_get_property_names, __VA_ARGS__)
#define napi_get_typedarray_info(...) FAULTY(napi_get_typedarray_info, __VA_ARGS__)
#define napi_get_undefined(...) FAULTY(napi_get_undefined, __VA_ARGS__)
#define napi_is_array(...) FAULTY(napi_is_array, __VA_ARGS__)
#define napi_queue_async_work(...) FAULTY(napi_queue_async_work, __VA_ARGS__)
#define napi_reference_unref(...) FAULTY(napi_reference_unref, __VA_ARGS__)
#define napi_reject_deferred(...) FAULTY(napi_reject_deferred, __VA_ARGS__)
#define napi_resolve_deferred(...) FAULTY(napi_resolve_deferred, __VA_ARGS__)
#define napi_set_element(...) FAULTY(napi_set_element, __VA_ARGS__)
#define napi_set_named_property(...) FAULTY(napi_set_named_property, __VA_ARGS__)
#define napi_typeof(...) FAULTY(napi_typeof, __VA_ARGS__)
