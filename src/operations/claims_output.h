// From verified claims to a JavaScript object.
#pragma once

#include "model/json_value.h"
#include "module/host_call.h"

namespace tokenseal {

// A new plain object. Its members, and those of the objects in it, are own data properties whatever
// their names. An integer from 2^63 to 2^64 - 1 becomes a string of its digits, and every other
// number the nearest double.
Result<napi_value> claims_to_js(napi_env env, const ClaimsMap& claims);

}  // namespace tokenseal
