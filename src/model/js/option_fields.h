// Reading the fields of an options object: what `Header` and `Validation` share.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/json_value.h"
#include "module/host_call.h"

namespace tokenseal {

struct OptionsObject {
  napi_env env;
  napi_value value;  // a primitive is read through its wrapper object
  std::string_view name;
};

// An ordinary property read: inherited properties count and getters run. Only undefined is absent.
Result<std::optional<napi_value>> fetch_property(napi_env env, napi_value object, const char* name);

// Appends " on Object.field" to the reason.
Error annotate_field_error(Error error, std::string_view object, std::string_view field);

// Fetches a field once and, if it is present, stores what `read` makes of it in `slot`.
// Only a failure of `read` is annotated.
template <typename T>
Result<void> read_field(const OptionsObject& object, const char* field, std::optional<T>& slot,
                        Result<T> (*read)(napi_env, napi_value)) {
  const auto value = TRY(fetch_property(object.env, object.value, field));
  if (!value) return {};
  auto converted = read(object.env, *value);
  if (!converted) {
    return Failure(annotate_field_error(std::move(converted).error(), object.name, field));
  }
  slot = *std::move(converted);
  return {};
}

Result<void> read_string_field(const OptionsObject& object, const char* field,
                               std::optional<std::string>& slot);
Result<void> read_string_list_field(const OptionsObject& object, const char* field,
                                    std::optional<StringList>& slot);

}  // namespace tokenseal
