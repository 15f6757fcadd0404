// Keys and calls that the native tests and the fuzzers share.
#pragma once

#include <string>
#include <string_view>

#include "model/header.h"
#include "model/validation.h"
#include "operations/core/sign_claims.h"
#include "operations/core/verify_token.h"
#include "support/base64.h"

namespace tokenseal {

// Wraps DER as PEM and puts signing and verifying behind calls that need little more than an
// algorithm and a key. The base64 body is one unbroken line, padded with '=' to a multiple of
// four, so 43 characters become 44. Signing sets only the algorithm in the header, and verifying
// accepts only the algorithm it is given.
inline std::string pem(std::string_view label, std::string_view der) {
  std::string body = BASE64_STANDARD.encode(der);
  body.resize((body.size() + 3) / 4 * 4, '=');
  return fill_in("-----BEGIN {}-----\n{}\n-----END {}-----\n", label, body, label);
}

inline Result<std::string> sign_with(Algorithm algorithm, std::string_view key,
                                     const ClaimsMap& claims = {}) {
  Header header;
  header.algorithm = algorithm;
  return sign_claims(claims, header, key);
}

// Requires no claim.
inline Result<ClaimsMap> verify_with(Algorithm algorithm, std::string_view key,
                                     std::string_view token) {
  Validation validation;
  validation.algorithms = std::vector{algorithm};
  validation.requiredSpecClaims = StringList();
  return verify_token(token, key, validation);
}

}  // namespace tokenseal
