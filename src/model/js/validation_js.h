#pragma once

#include <optional>

#include "model/validation.h"
#include "module/host_call.h"

namespace tokenseal {

// Reads the nine fields in order, up to the first failure. Nothing for undefined or null.
Result<std::optional<Validation>> read_validation(napi_env env, napi_value value);

}  // namespace tokenseal
