// From JavaScript values to JSON values.
#pragma once

#include "model/json_value.h"
#include "module/host_call.h"

namespace tokenseal {

// The enumerable string-keyed properties of any value, inherited ones included, less those that
// are undefined. No `toJSON` is called. What JSON cannot hold fails with InvalidArg, and so do
// claims that nest deeper than MAX_JSON_DEPTH, as cyclic ones do.
Result<ClaimsMap> read_claims(napi_env env, napi_value value);

// An integer if the number is whole and fits 32 bits, signed or unsigned; otherwise a float.
// NaN and the infinities fail with InvalidArg.
Result<JsonNumber> read_json_number(napi_env env, napi_value value);

}  // namespace tokenseal
