// The factories behind `create_signer` and `create_verifier`, each pair in the file of its family.
// The algorithm is of that family, and the key's bytes outlive the result.
#pragma once

#include <string_view>

#include "crypto/signatures.h"

namespace tokenseal {

Result<Signer> create_hmac_signer(Algorithm algorithm, std::string_view secret);
Result<Verifier> create_hmac_verifier(Algorithm algorithm, std::string_view secret);

Result<Signer> create_rsa_signer(Algorithm algorithm, std::string_view pkcs1);
Result<Verifier> create_rsa_verifier(Algorithm algorithm, std::string_view pkcs1);

Result<Signer> create_ecdsa_signer(Algorithm algorithm, std::string_view pkcs8);
Result<Verifier> create_ecdsa_verifier(Algorithm algorithm, std::string_view point);

Result<Signer> create_eddsa_signer(Algorithm algorithm, std::string_view pkcs8);
Result<Verifier> create_eddsa_verifier(Algorithm algorithm, std::string_view point);

}  // namespace tokenseal
