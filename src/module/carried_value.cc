/*
 * Keeps a JavaScript value alive through a strong reference to a holder object, and hands it back
 * only in its own environment and thread. What hold stores as a property, get reads back, and the
 * destructor drops the reference.
 */
#include "module/carried_value.h"

#include <cstdio>
#include <tuple>

#include "module/js_values.h"

namespace tokenseal {
namespace {

constexpr const char* HELD_PROPERTY = "value";

}  // namespace

Result<std::shared_ptr<const CarriedValue>> CarriedValue::hold(napi_env env, napi_value value) {
  auto carried = std::make_shared<CarriedValue>(env);
  napi_value holder = TRY(create_js_object(env, "Failed to create object"));
  napi_property_descriptor property{};
  property.utf8name = HELD_PROPERTY;
  // Defined rather than assigned, so no inherited setter of this name runs.
  property.value = value;
  TRY(check(napi_define_properties(env, holder, 1, &property)));
  TRY(check(napi_create_reference(env, holder, 1, &carried->holder_)));
  return carried;
}

CarriedValue::~CarriedValue() {
  if (holder_ == nullptr) return;
  // A reference may be deleted only on its environment's thread; elsewhere it is left alone and
  // reported.
  if (!is_home_thread() || napi_delete_reference(env_, holder_) != napi_ok) {
    std::ignore = std::fputs("tokenseal: failed to release a JavaScript reference\n", stderr);
  }
}

Result<napi_value> CarriedValue::get(napi_env env) const {
  if (env != env_ || !is_home_thread()) return nullptr;
  napi_value holder = nullptr;
  TRY(check(napi_get_reference_value(env, holder_, &holder)));
  napi_value value = nullptr;
  TRY(check(napi_get_named_property(env, holder, HELD_PROPERTY, &value)));
  return value;
}

}  // namespace tokenseal
