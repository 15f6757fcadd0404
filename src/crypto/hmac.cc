// HS256, HS384 and HS512 (RFC 7518, section 3.2).
#include "crypto/families.h"
#include "crypto/primitives.h"

namespace tokenseal {
namespace {

class HmacSigner final : public MessageSigner {
 public:
  HmacSigner(Algorithm algorithm, std::string_view secret)
      : hash_(&hash_of(algorithm)), secret_(secret) {}

 private:
  Result<SecretBytes> sign(std::string_view message) const override {
    return hash_->hmac(secret_, {message});
  }

  const Hash* hash_;
  // A view and not a copy, so the buffer must live until the last call to sign.
  std::string_view secret_;
};

class HmacVerifier final : public MessageVerifier {
 public:
  HmacVerifier(Algorithm algorithm, std::string_view secret)
      : MessageVerifier(algorithm), secret_(secret) {}

 private:
  // Computes the MAC anew from the message and compares it with the signature given.
  bool verify(std::string_view message, std::string_view signature) const override {
    const SecretBytes mac = hash_of(algorithm()).hmac(secret_, {message});
    // The size is tested first because the comparison reads mac.size() bytes from both sides.
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so timing does not tell how
    // much of a guess was right.
    return signature.size() == mac.size() &&
           CRYPTO_memcmp(signature.data(), mac.view().data(), mac.size()) == 0;
  }

  std::string_view secret_;
};

}  // namespace

// The secret is used as it is, with nothing to parse, so no key error arises here.
Result<Signer> create_hmac_signer(Algorithm algorithm, std::string_view secret) {
  return std::make_unique<HmacSigner>(algorithm, secret);
}

Result<Verifier> create_hmac_verifier(Algorithm algorithm, std::string_view secret) {
  return std::make_unique<HmacVerifier>(algorithm, secret);
}

}  // namespace tokenseal
