// The input is tried as a token, and as "header|payload" with a true signature.
#include "crypto/signatures.h"
#include "fixtures.h"
#include "fuzzer.h"
#include "operations/token/segments.h"

namespace tokenseal {
namespace {

constexpr std::string_view SECRET = "the fuzzer's secret";

std::string text_of(const ClaimsMap& claims) {
  std::string text;
  write_json_object(text, claims);
  return text;
}

Result<ClaimsMap> decode(std::string_view token) {
  Validation validation;
  validation.validateSignature = false;
  return verify_token(token, "", validation);
}

Result<ClaimsMap> verify_strictly(std::string_view token) {
  Validation validation;
  validation.validateNbf = true;
  validation.sub = "s";
  validation.iss = validation.aud = StringList{"i", "a"};
  return verify_token(token, SECRET, validation);
}

std::string signed_token(std::string_view header, std::string_view payload) {
  const std::string input = join_segments(base64url_encode(header), base64url_encode(payload));
  const KeyMaterial key{KeyFamily::Hmac, SecretBytes(SECRET)};
  const auto mac = create_signer(Algorithm::HS256, key).value()->sign_message(input);
  return join_segments(input, base64url_encode(mac.value().view()));
}

}  // namespace

void test_one(std::string_view input) {
  // Some bytes have only one segment, and nobody without the secret makes a token.
  if (const auto bytes = base64url_decode(input)) require(base64url_encode(*bytes) == input);
  succeeded(decode(input));
  require(!succeeded(verify_with(Algorithm::HS256, SECRET, input)));

  const size_t bar = input.find('|');
  const std::string token = signed_token(input.substr(0, bar), input.substr(bar + 1));
  const auto decoded = decode(token);
  const auto verified = verify_strictly(token);
  // Verifying only ever refuses more than decoding does, and gives the same claims.
  if (succeeded(verified)) require(decoded && text_of(*decoded) == text_of(*verified));
  if (!succeeded(decoded)) return;

  const auto again = decode(sign_with(Algorithm::HS256, SECRET, *decoded).value());
  require(again && text_of(*again) == text_of(*decoded));
}

}  // namespace tokenseal
