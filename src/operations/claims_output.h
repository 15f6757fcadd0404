// From verified claims to a JavaScript object.
#pragma once

#include "model/json_value.h"
#include "module/host_call.h"

namespace tokenseal {

// A new plain object with own data properties at every depth, as JSON.parse makes them. An integer
// of 2^63 or more becomes a string of its digits, and every other number the nearest double.
Result<napi_value> claims_to_js(napi_env env, const ClaimsMap& claims);

}  // namespace tokenseal
