/*
 * Fetches single properties of an options object and binds read_field to the string and string
 * list readers. An undefined property leaves its slot untouched; a failed conversion comes back
 * with the object and field named in its reason.
 */
#include "model/js/option_fields.h"

#include "module/js_string.h"
#include "module/js_values.h"

namespace tokenseal {
namespace {

Result<StringList> read_string_list(napi_env env, napi_value array) {
  return read_js_array<std::string>(env, array, read_js_string);
}

}  // namespace

Result<std::optional<napi_value>> fetch_property(napi_env env, napi_value object,
                                                 const char* name) {
  napi_value value = nullptr;
  TRY(check(napi_get_named_property(env, object, name, &value), "Failed to get property"));
  // Null counts as present, so it goes on to the field's reader.
  if (TRY(type_of(env, value)) == napi_undefined) return std::nullopt;
  return value;
}

Error annotate_field_error(Error error, std::string_view object, std::string_view field) {
  // Field "aud" of "Validation" adds " on Validation.aud".
  error.reason += fill_in(" on {}.{}", object, field);
  return error;
}

Result<void> read_string_field(const OptionsObject& object, const char* field,
                               std::optional<std::string>& slot) {
  return read_field(object, field, slot, read_js_string);
}

Result<void> read_string_list_field(const OptionsObject& object, const char* field,
                                    std::optional<StringList>& slot) {
  return read_field(object, field, slot, read_string_list);
}

}  // namespace tokenseal
