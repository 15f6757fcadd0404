#pragma once

#include <optional>

#include "model/header.h"
#include "module/host_call.h"

namespace tokenseal {

// Reads the eight fields in order, up to the first failure. Nothing for undefined or null.
Result<std::optional<Header>> read_header(napi_env env, napi_value value);

}  // namespace tokenseal
