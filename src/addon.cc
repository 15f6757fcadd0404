// Load time. No JavaScript can run yet, and nothing here touches the host.
#include "allocator.h"
#include "model/js/algorithm_js.h"
#include "operations/decode_header.h"

namespace tokenseal {
namespace {

// The order of the registrations is the order of the properties on `exports`.
[[gnu::constructor]] void load() {
  start_allocator();
  register_decode_header_export();
  register_algorithm_export();
}

}  // namespace
}  // namespace tokenseal
