// The signing core. It runs on any thread.
#pragma once

#include <string>
#include <string_view>

#include "model/header.h"
#include "model/json_value.h"
#include "support/result.h"

namespace tokenseal {

// The signed token, for a header that `merge_header` has completed. A key that is not a PEM text
// of the algorithm's kind fails with the status InvalidArg, all else with GenericFailure.
Result<std::string> sign_claims(const ClaimsMap& claims, const Header& header,
                                std::string_view key);

// Appends "iat" with the current time, unless the claims hold one, of whatever value.
Result<void> add_missing_iat_claim(ClaimsMap& claims);

}  // namespace tokenseal
