/*
 * Turns a JavaScript options object into a Header by walking HEADER_FIELDS and reading each
 * property into the slot that belongs to it.
 */
#include "model/js/header_js.h"

#include "model/js/algorithm_js.h"
#include "model/js/option_fields.h"
#include "module/js_values.h"
#include "support/overloaded.h"

namespace tokenseal {

Result<std::optional<Header>> read_header(napi_env env, napi_value value) {
  if (TRY(is_absent(env, value))) return std::nullopt;
  const OptionsObject object{env, value, "Header"};
  Header header;
  for (const HeaderField& field : HEADER_FIELDS) {
    const char* name = field.property;
    // The slot's type alone picks the reader; the name serves the property lookup and the error
    // text.
    const Overloaded read_into{
        [&](std::optional<Algorithm>& slot) {
          return read_field(object, name, slot, read_algorithm);
        },
        [&](std::optional<std::string>& slot) { return read_string_field(object, name, slot); },
        [&](std::optional<StringList>& slot) { return read_string_list_field(object, name, slot); },
    };
    TRY(field.visit(header, read_into));
  }
  return header;
}

}  // namespace tokenseal
