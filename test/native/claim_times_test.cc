// The boundaries of "exp" and "nbf", against a clock that stands still.
#include <gtest/gtest.h>

#include "operations/core/claim_checks.h"
#include "operations/token/json_reader.h"

namespace tokenseal {
namespace {

// Runs JSON payloads through the reader and the claim check and compares the verdict as text. The
// clock is a plain function, so a test can fix it at 1000, put it at the largest 64-bit value or
// let it fail. outcome switches both time checks on and gives "valid" or the reason of the
// refusal.
Result<std::uint64_t> at_1000() { return 1000U; }
Result<std::uint64_t> at_the_end() { return UINT64_MAX; }
Result<std::uint64_t> broken() { return codec_error("no time"); }

std::string outcome(std::string_view payload, std::uint64_t leeway, Clock clock = at_1000) {
  ClaimChecks checks;
  checks.leeway = leeway;
  checks.validate_exp = checks.validate_nbf = true;
  const ClaimsMap claims = JsonReader(payload).read_map().value();
  const auto result = check_claims(read_claims_view(payload, claims).value(), checks, clock);
  return result ? "valid" : result.error().reason;
}

TEST(ClaimTimes, HoldToTheSecond) {
  EXPECT_EQ(outcome(R"({"exp":1000,"nbf":1000})", 0), "valid");
  EXPECT_EQ(outcome(R"({"exp":940,"nbf":1060})", 60), "valid");
  // 939 + 60 is 999, one second short of the clock. Both claims fail here, and the expiry is the
  // one reported.
  EXPECT_EQ(outcome(R"({"exp":939,"nbf":1061})", 60), "ExpiredSignature");
  EXPECT_EQ(outcome(R"({"nbf":1061})", 60), "ImmatureSignature");
}

TEST(ClaimTimes, RoundHalvesUp) {
  EXPECT_EQ(outcome(R"({"exp":999.5,"nbf":1000.4})", 0), "valid");
  EXPECT_EQ(outcome(R"({"exp":999.4})", 0), "ExpiredSignature");
  EXPECT_EQ(outcome(R"({"nbf":1000.5})", 0), "ImmatureSignature");
  EXPECT_EQ(outcome(R"({"exp":-0})", 0), "ExpiredSignature");
}

TEST(ClaimTimes, DoNotWrapAround) {
  // Added in 64 bits, the largest exp and a leeway of 60 would wrap around to 59 and look expired.
  EXPECT_EQ(outcome(R"({"exp":18446744073709551615,"nbf":0})", 60), "valid");
  EXPECT_EQ(outcome(R"({"exp":0})", 1001), "valid");
  EXPECT_EQ(outcome(R"({"nbf":18446744073709551615})", 60), "ImmatureSignature");
  EXPECT_EQ(outcome(R"({"nbf":1.8446744073709550e19})", 60), "ImmatureSignature");
  EXPECT_EQ(outcome(R"({"nbf":1000})", 60, at_the_end), "valid");
}

TEST(ClaimTimes, ABrokenClockRefusesOnlyWhereTimesAreTested) {
  // The clock's error surfaces though the payload has neither claim: a check that is switched on
  // is enough to need the time.
  EXPECT_EQ(outcome("{}", 60, broken), "no time");
  EXPECT_TRUE(check_claims({}, {}, broken));
}

}  // namespace
}  // namespace tokenseal
