// The verification core: the code that decides who gets in. It runs on any thread.
#pragma once

#include <string_view>

#include "model/json_value.h"
#include "model/validation.h"
#include "support/result.h"

namespace tokenseal {

// The claims of a token whose signature and claims pass `validation`; with `validateSignature`
// false, of any token that decodes. An empty list of algorithms, and a key that is not a PEM text
// of their kind, fail with the status InvalidArg; all else fails with GenericFailure.
Result<ClaimsMap> verify_token(std::string_view token, std::string_view key,
                               const Validation& validation);

}  // namespace tokenseal
