// Testing the registered claims of a verified token.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "model/json_value.h"
#include "operations/core/claims_view.h"
#include "support/clock.h"
#include "support/result.h"

namespace tokenseal {

using StringSet = std::set<std::string, std::less<>>;

struct ClaimChecks {
  StringList required_claims;  // tested in order; only the five names of ClaimsView count
  std::uint64_t leeway = 0;    // seconds
  bool validate_exp = false;
  bool validate_nbf = false;
  // Each of these claims is tested only if something is expected of it.
  std::optional<StringSet> expected_aud;
  std::optional<StringSet> expected_iss;
  std::optional<std::string> expected_sub;
};

using Clock = Result<std::uint64_t> (*)();

// The first failure among: required claims, "exp" and "nbf", "sub", "iss", "aud". A claim that is
// absent fails only as a required one. The clock is read once, and only if a time is tested.
Result<void> check_claims(const ClaimsView& view, const ClaimChecks& checks,
                          Clock clock = current_unix_seconds);

}  // namespace tokenseal
