/*
 * Reads a JavaScript options object into a Validation, one property at a time. Each helper pairs a
 * slot type with its converter through read_field, which leaves the slot empty when the property
 * is undefined. A failure ends the read and drops what was gathered so far.
 */
#include "model/js/validation_js.h"

#include "model/js/algorithm_js.h"
#include "model/js/claims_input.h"
#include "model/js/option_fields.h"
#include "module/js_values.h"

namespace tokenseal {
namespace {

Result<std::vector<Algorithm>> read_algorithm_list(napi_env env, napi_value array) {
  return read_js_array<Algorithm>(env, array, read_algorithm);
}

Result<void> read_bool_field(const OptionsObject& object, const char* field,
                             std::optional<bool>& slot) {
  return read_field(object, field, slot, read_js_boolean);
}

// The number keeps its kind: 60 is stored as an integer and 0.5 as a float.
Result<void> read_leeway_field(const OptionsObject& object, std::optional<JsonNumber>& slot) {
  return read_field(object, "leeway", slot, read_json_number);
}

Result<void> read_algorithm_list_field(const OptionsObject& object,
                                       std::optional<std::vector<Algorithm>>& slot) {
  return read_field(object, "algorithms", slot, read_algorithm_list);
}

}  // namespace

Result<std::optional<Validation>> read_validation(napi_env env, napi_value value) {
  if (TRY(is_absent(env, value))) return std::nullopt;
  const OptionsObject object{env, value, "Validation"};
  Validation validation;
  // Each read can run a getter, so the order is visible to scripts and decides which of two bad
  // fields is reported.
  TRY(read_string_list_field(object, "aud", validation.aud));
  TRY(read_string_list_field(object, "requiredSpecClaims", validation.requiredSpecClaims));
  TRY(read_leeway_field(object, validation.leeway));
  TRY(read_bool_field(object, "validateExp", validation.validateExp));
  TRY(read_bool_field(object, "validateNbf", validation.validateNbf));
  TRY(read_string_field(object, "sub", validation.sub));
  TRY(read_algorithm_list_field(object, validation.algorithms));
  TRY(read_string_list_field(object, "iss", validation.iss));
  TRY(read_bool_field(object, "validateSignature", validation.validateSignature));
  return validation;
}

}  // namespace tokenseal
