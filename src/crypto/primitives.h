// The process-wide table of hashes and curves: set up on first use, and then only read.
#pragma once

#include <initializer_list>
#include <string_view>

#include "crypto/libcrypto.h"
#include "model/algorithm.h"
#include "support/secret_bytes.h"

namespace tokenseal {

struct Hash {
  MessageDigest md;
  int nid = 0;
  size_t size = 0;
  size_t block_size = 0;

  SecretBytes digest(std::string_view message) const;

  // RFC 2104, over the concatenation of `parts`. The key may have any length.
  SecretBytes hmac(std::string_view key, std::initializer_list<std::string_view> parts) const;
};

struct Curve {
  EcGroup group;
  std::string_view oid;
  size_t size = 0;  // of a coordinate and of a scalar, in bytes

  const BIGNUM* order() const { return EC_GROUP_get0_order(group.get()); }
};

// The hash of an algorithm, and the curve of ES256 or ES384.
const Hash& hash_of(Algorithm algorithm);
const Curve& curve_of(Algorithm algorithm);

// Surrounds every use of the libraries: they are started before it, and libcrypto's error queue
// for this thread is empty after it.
class CryptoScope {
 public:
  CryptoScope();
  CryptoScope(const CryptoScope&) = delete;
  CryptoScope& operator=(const CryptoScope&) = delete;
  ~CryptoScope();
};

}  // namespace tokenseal
