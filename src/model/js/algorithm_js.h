// `Algorithm` on the JavaScript side: its reader and its export.
#pragma once

#include "model/algorithm.h"
#include "module/host_call.h"

namespace tokenseal {

// One of the twelve names, exactly. Its errors carry no JavaScript value and name no field.
Result<Algorithm> read_algorithm(napi_env env, napi_value value);

void register_algorithm_export();

}  // namespace tokenseal
