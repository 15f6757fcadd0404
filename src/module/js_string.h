// The conversion on which every reader of text rests.
#pragma once

#include <string>

#include "module/host_call.h"

namespace tokenseal {

// The UTF-8 text of a string. Any other value fails with "StringExpected" and a description of it.
// Describing an object runs JSON.stringify; if that throws, the error carries the exception.
Result<std::string> read_js_string(napi_env env, napi_value value);

}  // namespace tokenseal
