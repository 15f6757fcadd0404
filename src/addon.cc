// Load time. No JavaScript can run yet, and nothing here touches the host.
#include "allocator.h"
#include "model/js/algorithm_js.h"
#include "operations/decode_header.h"
#include "operations/sign.h"
#include "operations/verify.h"

namespace tokenseal {
namespace {

// The order of the registrations is the order of the properties on `exports`.
[[gnu::constructor]] void load() {
  start_allocator();
  register_sign_export();
  register_sign_sync_export();
  register_decode_header_export();
  register_verify_export();
  register_verify_sync_export();
  register_algorithm_export();
  register_sign_task_class();
  register_verify_task_class();
}

}  // namespace
}  // namespace tokenseal
