/*
 * Gives JavaScript the header of a token as a plain object. `decode_header` reads the one string
 * argument, splits it, decodes the header segment and hands its fields to `header_to_js`, where
 * the type of each slot picks the `field_to_js` overload. A failure on the way ends the call, so
 * no partly filled object is returned.
 */
#include "operations/decode_header.h"

#include "model/header.h"
#include "module/call_frame.h"
#include "module/js_string.h"
#include "module/js_values.h"
#include "module/registry.h"
#include "operations/token/segments.h"
#include "operations/token/token_header.h"

namespace tokenseal {
namespace {

Result<napi_value> field_to_js(napi_env env, Algorithm algorithm) {
  return create_js_string(env, algorithm_name(algorithm));
}

Result<napi_value> field_to_js(napi_env env, const std::string& text) {
  return create_js_string(env, text);
}

Result<napi_value> field_to_js(napi_env env, const StringList& list) {
  return create_js_array(env, list, create_js_string);
}

Result<napi_value> header_to_js(napi_env env, const Header& header) {
  napi_value object = TRY(create_js_object(env, "Failed to create object"));
  for (const HeaderField& field : HEADER_FIELDS) {
    TRY(field.visit(header, [&](const auto& slot) -> Result<void> {
      // An empty slot sets no property at all, so a field the token lacks is missing from the
      // object, not null.
      if (!slot) return {};
      napi_value value = TRY(field_to_js(env, *slot));
      return check(napi_set_named_property(env, object, field.property, value),
                   "Failed to set property");
    }));
  }
  return object;
}

Result<napi_value> decode_header(napi_env env, napi_callback_info info) {
  const auto [argument] = TRY(fetch_arguments<1>(env, info));
  const std::string token = TRY(read_js_string(env, argument));
  // Splitting and decoding fail as InvalidArg, because the token is the caller's argument.
  // Failures of the other helpers keep their own status.
  const auto segments = TRY(with_status(Status::InvalidArg, split_token(token)));
  const auto header = TRY(with_status(Status::InvalidArg, decode_token_header(segments.header)));
  return header_to_js(env, header.fields);
}

Result<napi_value> create_decode_header_function(napi_env env) {
  return create_function<decode_header>(env, "decodeHeader", "decode_header");
}

}  // namespace

// No environment is at hand here, so the registry gets the creating function, not a JavaScript
// function.
void register_decode_header_export() { add_export("decodeHeader", create_decode_header_function); }

}  // namespace tokenseal
