// Keys on P-256 and P-384, from their encodings. A key that cannot be used gives null.
#pragma once

#include <string_view>

#include "crypto/libcrypto.h"
#include "crypto/primitives.h"

namespace tokenseal {

// A PKCS#8 key on this curve whose scalar is in range, and whose public key, if it has one, is
// its own.
EcKey read_ec_private_key(const Curve& curve, std::string_view pkcs8);

// A point of this curve, other than infinity: compressed, uncompressed or compact.
EcKey read_ec_public_key(const Curve& curve, std::string_view encoded);

// Whether 0 < scalar < order.
bool is_valid_scalar(const Curve& curve, const BIGNUM* scalar);

// The generator times a secret scalar, in constant time.
EcPoint multiply_generator(const Curve& curve, const BIGNUM* scalar, BN_CTX* context);

}  // namespace tokenseal
