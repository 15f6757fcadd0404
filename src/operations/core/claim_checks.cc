#include "operations/core/claim_checks.h"

#include <algorithm>

namespace tokenseal {
namespace {

bool is_missing(const ClaimsView& view, std::string_view name) {
  bool missing = false;
  visit_claim(view, name, [&](const auto& claim) { missing = claim.state != ClaimState::Parsed; });
  return missing;
}

// Whether later > earlier + leeway, without a sum that could wrap around.
bool is_after(std::uint64_t later, std::uint64_t earlier, std::uint64_t leeway) {
  return later > earlier && later - earlier > leeway;
}

Result<void> check_times(const ClaimsView& view, const ClaimChecks& checks, std::uint64_t now) {
  const ClaimState exp = checks.validate_exp ? view.exp.state : ClaimState::Absent;
  const ClaimState nbf = checks.validate_nbf ? view.nbf.state : ClaimState::Absent;
  if (exp == ClaimState::Malformed) return codec_error("Invalid format for claim: {}", "exp");
  if (nbf == ClaimState::Malformed) return codec_error("Invalid format for claim: {}", "nbf");
  if (exp == ClaimState::Parsed && is_after(now, view.exp.value, checks.leeway)) {
    return codec_error("ExpiredSignature");
  }
  if (nbf == ClaimState::Parsed && is_after(view.nbf.value, now, checks.leeway)) {
    return codec_error("ImmatureSignature");
  }
  return {};
}

bool matches(const std::string& value, const std::string& expected) { return value == expected; }

bool matches(const SingleOrSet& values, const StringSet& accepted) {
  return std::ranges::any_of(values, [&](const auto& value) { return accepted.contains(value); });
}

// A malformed claim never matches: {"sub":42} must not pass for the subject "alice".
template <typename T, typename Expected>
bool contradicts(const Claim<T>& claim, const std::optional<Expected>& expected) {
  if (!expected || claim.state == ClaimState::Absent) return false;
  return claim.state == ClaimState::Malformed || !matches(claim.value, *expected);
}

}  // namespace

Result<void> check_claims(const ClaimsView& view, const ClaimChecks& checks, Clock clock) {
  for (const std::string& name : checks.required_claims) {
    if (is_missing(view, name)) return codec_error("Missing required claim: {}", name);
  }
  if (checks.validate_exp || checks.validate_nbf) {
    const std::uint64_t now = TRY(clock());
    TRY(check_times(view, checks, now));
  }
  if (contradicts(view.sub, checks.expected_sub)) return codec_error("InvalidSubject");
  if (contradicts(view.iss, checks.expected_iss)) return codec_error("InvalidIssuer");
  if (contradicts(view.aud, checks.expected_aud)) return codec_error("InvalidAudience");
  return {};
}

}  // namespace tokenseal
