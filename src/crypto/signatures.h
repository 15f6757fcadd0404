// Signing and verifying messages: all that the rest of the module sees of cryptography.
#pragma once

#include <memory>
#include <string_view>

#include "model/algorithm.h"
#include "support/result.h"
#include "support/secret_bytes.h"

namespace tokenseal {

// For signing, `bytes` is the secret (HMAC), a PKCS#1 key (RSA) or a PKCS#8 key (EC, EdDSA).
struct KeyMaterial {
  KeyFamily family;
  SecretBytes bytes;
};

// For verifying, it is the secret, a PKCS#1 key, or the encoded point (EC, EdDSA).
using VerificationKey = KeyMaterial;

class MessageSigner {
 public:
  virtual ~MessageSigner() = default;

  // Fails with "signature error" and any cause. An RSA key is not examined before this.
  Result<SecretBytes> sign_message(std::string_view message) const;

 private:
  // A failure's reason is the cause alone.
  virtual Result<SecretBytes> sign(std::string_view message) const = 0;
};

class MessageVerifier {
 public:
  explicit MessageVerifier(Algorithm algorithm) : algorithm_(algorithm) {}
  virtual ~MessageVerifier() = default;

  Algorithm algorithm() const { return algorithm_; }

  // False for every kind of failure, an unusable RSA key included.
  [[nodiscard]] bool verify_message(std::string_view message, std::string_view signature) const;

 private:
  virtual bool verify(std::string_view message, std::string_view signature) const = 0;

  Algorithm algorithm_;
};

using Signer = std::unique_ptr<const MessageSigner>;
using Verifier = std::unique_ptr<const MessageVerifier>;

// Both fail with "InvalidKeyFormat" for a key of another family, and with "InvalidEcdsaKey" or
// "InvalidEddsaKey" for one that cannot be used. `key` must outlive the result.
Result<Signer> create_signer(Algorithm algorithm, const KeyMaterial& key);
Result<Verifier> create_verifier(Algorithm algorithm, const VerificationKey& key);

}  // namespace tokenseal
