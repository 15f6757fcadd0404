// RSA keys from their PKCS#1 structures (RFC 8017, appendix A.1).
#pragma once

#include <string_view>

#include "crypto/libcrypto.h"
#include "support/result.h"

namespace tokenseal {

// Both want strict DER, an odd modulus, and an odd public exponent from 3 to below 2^33 and below
// the modulus. Sizes are tested before any arithmetic. No failure's text shows part of the key.

// The modulus has at most 4096 bits.
Result<RsaKey> read_rsa_public_key(std::string_view der);

// A two-prime key of at most 8192 bits whose components agree with each other. Whether the
// factors are prime is not tested, so a signature must be verified before it is released.
Result<RsaKey> read_rsa_private_key(std::string_view der);

}  // namespace tokenseal
