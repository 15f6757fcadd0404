/*
 * Carries algorithms across the JavaScript boundary by name. The exported object is built from
 * ALGORITHM_NAMES, with each name as both key and value, and read_algorithm looks strings up in
 * the same table, so whatever the object offers can be read back.
 */
#include "model/js/algorithm_js.h"

#include <array>
#include <span>

#include "module/js_string.h"
#include "module/js_values.h"
#include "module/registry.h"

namespace tokenseal {
namespace {

Result<napi_value> define_algorithm_properties(
    napi_env env, std::span<const napi_property_descriptor> properties) {
  napi_value object = TRY(create_js_object(env, "Failed to create object"));
  TRY(check(napi_define_properties(env, object, properties.size(), properties.data()),
            "Failed to define properties"));
  return object;
}

Result<napi_value> create_algorithm_object(napi_env env) {
  std::array<napi_property_descriptor, ALGORITHM_COUNT> properties{};
  for (size_t index = 0; index < ALGORITHM_COUNT; ++index) {
    // Node-API wants a NUL-terminated name here, which data() gives only because the views cover
    // whole literals.
    properties[index].utf8name = ALGORITHM_NAMES[index].data();
    properties[index].value = TRY(create_js_string(env, ALGORITHM_NAMES[index]));
    // Read-only, not enumerable and not configurable: scripts cannot reassign `Algorithm.HS256`,
    // and Object.keys() does not list it.
    properties[index].attributes = napi_default;
  }
  return define_algorithm_properties(env, properties);
}

}  // namespace

Result<Algorithm> read_algorithm(napi_env env, napi_value value) {
  const auto name = read_js_string(env, value);
  if (!name) {
    return fail(name.error().status, "Failed to convert napi value into enum `Algorithm`. {}",
                error_text(name.error()));
  }
  // The match is case-sensitive, so "hs256" falls through to the error.
  if (const auto algorithm = find_algorithm(*name)) return *algorithm;
  return fail(Status::InvalidArg, "value `{}` does not match any variant of enum `Algorithm`",
              quoted_literal(*name));
}

void register_algorithm_export() { add_export("Algorithm", create_algorithm_object); }

}  // namespace tokenseal
