/*
 * Decides whether a token is accepted and gives its claims. `verify_token` first settles all
 * options into one `VerificationSettings`, then takes one of two paths: `decode_only`, or
 * `verify_and_decode`, which goes from the key through header, algorithm and signature to the
 * claims. On the second path the payload is decoded only after the signature has passed. The
 * settings may view the caller's `Validation`, so they must not outlive the call.
 */
#include "operations/core/verify_token.h"

#include <algorithm>
#include <array>
#include <span>

#include "crypto/signatures.h"
#include "operations/core/claim_checks.h"
#include "operations/core/claims_view.h"
#include "operations/keys/key_selection.h"
#include "operations/token/json_reader.h"
#include "operations/token/segments.h"
#include "operations/token/token_header.h"

namespace tokenseal {
namespace {

constexpr std::uint64_t DEFAULT_LEEWAY = 60;
constexpr std::array DEFAULT_ALGORITHMS = {DEFAULT_ALGORITHM};

struct VerificationSettings {
  bool validate_signature = true;
  std::span<const Algorithm> algorithms;  // may be a view of the Validation
  ClaimChecks checks;
};

// No list gives nullopt, so the claim goes untested. An empty list gives an empty set, which is
// not the same.
std::optional<StringSet> as_set(const std::optional<StringList>& list) {
  if (!list) return std::nullopt;
  return StringSet(list->begin(), list->end());
}

// Only a leeway held as a whole number counts. One held as a double, such as 1.5, is not rounded
// but gives way to the default of 60.
std::uint64_t leeway_seconds(const std::optional<JsonNumber>& leeway) {
  const auto* seconds = leeway ? std::get_if<std::uint64_t>(&*leeway) : nullptr;
  return seconds != nullptr ? *seconds : DEFAULT_LEEWAY;
}

// Every default of the validation options is here.
VerificationSettings build_verification_settings(const Validation& validation) {
  VerificationSettings settings;
  settings.validate_signature = validation.validateSignature.value_or(true);
  settings.algorithms = DEFAULT_ALGORITHMS;
  // A given list replaces the default even when it is empty, and `verify_and_decode` then refuses
  // it.
  if (validation.algorithms) settings.algorithms = *validation.algorithms;
  ClaimChecks& checks = settings.checks;
  checks.required_claims =
      validation.requiredSpecClaims ? *validation.requiredSpecClaims : StringList{"exp"};
  checks.leeway = leeway_seconds(validation.leeway);
  checks.validate_exp = validation.validateExp.value_or(true);
  checks.validate_nbf = validation.validateNbf.value_or(false);
  checks.expected_aud = as_set(validation.aud);
  checks.expected_iss = as_set(validation.iss);
  checks.expected_sub = validation.sub;
  return settings;
}

Result<ClaimsMap> read_claims_json(std::string_view payload) {
  return read_document(payload, [](JsonReader& reader) { return reader.read_map(); });
}

// Gives the payload segment, which on the verifying path is to be had only from here.
Result<std::string_view> check_signature(const TokenSegments& token,
                                         std::span<const Algorithm> allowed,
                                         const MessageVerifier& verifier) {
  // One key cannot be meant for two families; that is how a public key gets used as a secret.
  for (const Algorithm algorithm : allowed) {
    // The whole list is compared, not just the token's algorithm: with one HMAC and one RSA
    // algorithm allowed, every token that gets this far fails, whichever of them it names.
    if (key_family(algorithm) != key_family(verifier.algorithm())) {
      return codec_error("InvalidAlgorithm");
    }
  }
  const std::string signature = TRY(base64url_decode(token.signature));
  // The check runs over the encoded segments as received, so nothing has to be encoded again.
  if (!verifier.verify_message(token.signing_input, signature)) {
    return codec_error("InvalidSignature");
  }
  return token.payload;
}

// Callers can tell the order of these steps by which failure they get.
Result<ClaimsMap> verify_and_decode(std::string_view token, std::string_view key_bytes,
                                    const VerificationSettings& settings) {
  const std::span<const Algorithm> allowed = settings.algorithms;
  if (allowed.empty()) {
    return fail(Status::InvalidArg,
                "Validation `algorithms` should contain at least one valid algorithm");
  }
  // The key is decoded before the token is split, so a bad key is reported even for a malformed
  // token. The first allowed algorithm stands for the whole list, because `check_signature`
  // refuses a list of mixed families.
  const VerificationKey key =
      TRY(with_status(Status::InvalidArg, decode_verification_key(allowed.front(), key_bytes)));

  const TokenSegments segments = TRY(split_token(token));
  const Algorithm algorithm = TRY(decode_token_header(segments.header)).algorithm;
  // The header names the algorithm, but the list decides: a name outside it ends here, before a
  // verifier is made.
  if (std::ranges::count(allowed, algorithm) == 0) return codec_error("InvalidAlgorithm");
  const Verifier verifier = TRY(create_verifier(algorithm, key));
  const std::string_view signed_payload = TRY(check_signature(segments, allowed, *verifier));

  const std::string payload = TRY(base64url_decode(signed_payload));
  ClaimsMap claims = TRY(read_claims_json(payload));
  const ClaimsView view = TRY(read_claims_view(payload, claims));
  TRY(check_claims(view, settings.checks));
  return claims;
}

// The header must decode, though its result is dropped, so a token with a broken header fails on
// this path too. Neither the claim checks nor the search for repeated claims runs.
Result<ClaimsMap> decode_only(std::string_view token) {
  const TokenSegments segments = TRY(split_token(token));
  TRY(decode_token_header(segments.header));
  const std::string payload = TRY(base64url_decode(segments.payload));
  return read_claims_json(payload);
}

}  // namespace

Result<ClaimsMap> verify_token(std::string_view token, std::string_view key,
                               const Validation& validation) {
  const VerificationSettings settings = build_verification_settings(validation);
  // This comes before the key and the algorithms are looked at, so on this path even an empty list
  // of algorithms is no failure.
  if (!settings.validate_signature) return decode_only(token);
  return verify_and_decode(token, key, settings);
}

}  // namespace tokenseal
