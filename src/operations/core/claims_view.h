// The five registered claims that can be tested (RFC 7519, section 4.1).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/json_value.h"
#include "support/result.h"

namespace tokenseal {

// A null is an absent "sub", "iss" or "aud", but a malformed "exp" or "nbf".
enum class ClaimState : std::uint8_t { Absent, Malformed, Parsed };

template <typename T>
struct Claim {
  ClaimState state = ClaimState::Absent;
  T value{};  // meaningful only when parsed
};

// One string is held as a list of one: the two are tested alike.
using SingleOrSet = StringList;

struct ClaimsView {
  Claim<std::uint64_t> exp;
  Claim<std::uint64_t> nbf;
  Claim<std::string> sub;
  Claim<SingleOrSet> iss;
  Claim<SingleOrSet> aud;
};

inline constexpr auto TESTED_CLAIMS =
    std::to_array<std::string_view>({"exp", "nbf", "sub", "iss", "aud"});

// Calls `visitor` with the claim of this name, if it is one of the five.
void visit_claim(auto& view, std::string_view name, auto visitor) {
  const auto& [exp, nbf, sub, iss, aud] = TESTED_CLAIMS;
  if (name == exp) visitor(view.exp);
  if (name == nbf) visitor(view.nbf);
  if (name == sub) visitor(view.sub);
  if (name == iss) visitor(view.iss);
  if (name == aud) visitor(view.aud);
}

// `claims` is what was read from `payload`, so the values tested are the very ones returned.
// Fails with a "JSON error: " text if one of the five occurs twice: two readers of such a token
// could disagree on what it says.
Result<ClaimsView> read_claims_view(std::string_view payload, const ClaimsMap& claims);

}  // namespace tokenseal
