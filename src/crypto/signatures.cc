/*
 * Ties keys to algorithms and runs the work of each family inside a CryptoScope. Creation compares
 * the key's family with the algorithm's, picks that family's factories and passes them a view of
 * the key's bytes. Signing and verifying enter through the public, non-virtual methods, which open
 * the scope before the family's own override runs.
 */
#include "crypto/signatures.h"

#include <array>
#include <utility>

#include "crypto/families.h"
#include "crypto/primitives.h"

namespace tokenseal {
namespace {

// Keeps a family's two factories together, so one check and one lookup serve signing and verifying
// alike.
struct Factories {
  Result<Signer> (*create_signer)(Algorithm, std::string_view key);
  Result<Verifier> (*create_verifier)(Algorithm, std::string_view key);
};

// In the order of KeyFamily.
constexpr auto FACTORIES_BY_FAMILY = std::to_array<Factories>({
    {create_hmac_signer, create_hmac_verifier},
    {create_rsa_signer, create_rsa_verifier},
    {create_ecdsa_signer, create_ecdsa_verifier},
    {create_eddsa_signer, create_eddsa_verifier},
});

// The one gate between a key and an algorithm: a public key can never become an HMAC secret.
Result<Factories> factories_for(Algorithm algorithm, const KeyMaterial& key) {
  if (key.family != key_family(algorithm)) return codec_error("InvalidKeyFormat");
  // The index is the enum's value, so a new family needs its row at the same position.
  return FACTORIES_BY_FAMILY[std::to_underlying(key.family)];
}

}  // namespace

Result<Signer> create_signer(Algorithm algorithm, const KeyMaterial& key) {
  const CryptoScope scope;
  return TRY(factories_for(algorithm, key)).create_signer(algorithm, key.bytes.view());
}

Result<Verifier> create_verifier(Algorithm algorithm, const VerificationKey& key) {
  const CryptoScope scope;
  return TRY(factories_for(algorithm, key)).create_verifier(algorithm, key.bytes.view());
}

Result<SecretBytes> MessageSigner::sign_message(std::string_view message) const {
  const CryptoScope scope;
  auto signature = sign(message);
  // The override gives the bare cause, such as "inconsistent components", and the prefix is added
  // here for all families.
  if (!signature) return codec_error("signature error: {}", signature.error().reason);
  return signature;
}

bool MessageVerifier::verify_message(std::string_view message, std::string_view signature) const {
  const CryptoScope scope;
  return verify(message, signature);
}

}  // namespace tokenseal
