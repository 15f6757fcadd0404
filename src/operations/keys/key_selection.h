// Which of a caller's key bytes go to the signature primitives.
#pragma once

#include <string_view>

#include "crypto/signatures.h"
#include "model/algorithm.h"
#include "support/result.h"

namespace tokenseal {

// An HMAC key is taken as it is; any other is a PEM text. Both functions fail as `decode_pem_key`
// does, with "InvalidKeyFormat" for a kind that does not serve, and as `first_key_string` does.
// An RSA key passes whichever its role: the wrong one fails when it is used.
Result<KeyMaterial> decode_signing_key(Algorithm algorithm, std::string_view key);
Result<VerificationKey> decode_verification_key(Algorithm algorithm, std::string_view key);

}  // namespace tokenseal
