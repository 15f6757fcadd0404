// RS256 to RS512 and PS256 to PS512 (RFC 7518, sections 3.3 and 3.5).
// libcrypto blinds every private-key operation with a random factor.
#include "crypto/families.h"
#include "crypto/primitives.h"
#include "crypto/rsa_keys.h"

namespace tokenseal {
namespace {

// A digest, with the key and the hash under which it is signed or verified.
struct Input {
  RSA* key;
  const Hash* hash;
  std::string_view digest;

  size_t modulus_size() const { return static_cast<size_t>(RSA_size(key)); }
};

// `signature` is as long as the modulus in all four functions.

Result<void> sign_pkcs1(const Input& input, std::span<char> signature) {
  // RFC 8017, section 9.2.
  constexpr size_t DIGEST_INFO_PREFIX_SIZE = 19;
  constexpr size_t LEAST_PADDING_SIZE = 11;
  if (signature.size() < DIGEST_INFO_PREFIX_SIZE + input.digest.size() + LEAST_PADDING_SIZE) {
    return codec_error("message too long");
  }
  unsigned written = 0;
  if (RSA_sign(input.hash->nid, bytes_in(input.digest), static_cast<unsigned>(input.digest.size()),
               bytes_out(signature), &written, input.key) != 1) {
    return codec_error("internal error");
  }
  return {};
}

// libcrypto builds the expected DigestInfo and compares the whole, so no loose form passes.
bool verify_pkcs1(const Input& input, std::string_view signature) {
  return RSA_verify(input.hash->nid, bytes_in(input.digest),
                    static_cast<unsigned>(input.digest.size()), bytes_in(signature),
                    static_cast<unsigned>(signature.size()), input.key) == 1;
}

// The encoding fails if the modulus has no room for the digest and the salt.
Result<void> sign_pss(const Input& input, std::span<char> signature) {
  const EVP_MD* md = input.hash->md.get();
  SecretBytes encoded(signature.size());
  if (RSA_padding_add_PKCS1_PSS_mgf1(input.key, bytes_out(encoded.span()), bytes_in(input.digest),
                                     md, md, RSA_PSS_SALTLEN_DIGEST) != 1 ||
      RSA_private_encrypt(int_size(encoded.view()), bytes_in(encoded.view()), bytes_out(signature),
                          input.key, RSA_NO_PADDING) <= 0) {
    return codec_error("internal error");
  }
  return {};
}

bool verify_pss(const Input& input, std::string_view signature) {
  const EVP_MD* md = input.hash->md.get();
  SecretBytes encoded(signature.size());
  return RSA_public_decrypt(int_size(signature), bytes_in(signature), bytes_out(encoded.span()),
                            input.key, RSA_NO_PADDING) > 0 &&
         RSA_verify_PKCS1_PSS_mgf1(input.key, bytes_in(input.digest), md, md,
                                   bytes_in(encoded.view()), RSA_PSS_SALTLEN_DIGEST) == 1;
}

struct Scheme {
  Result<void> (*sign)(const Input&, std::span<char> signature);
  bool (*verify)(const Input&, std::string_view signature);
};

Scheme scheme_of(Algorithm algorithm) {
  if (algorithm_name(algorithm).starts_with("PS")) return {sign_pss, verify_pss};
  return {sign_pkcs1, verify_pkcs1};
}

class RsaSigner final : public MessageSigner {
 public:
  RsaSigner(Algorithm algorithm, std::string_view pkcs1) : algorithm_(algorithm), pkcs1_(pkcs1) {}

 private:
  Result<SecretBytes> sign(std::string_view message) const override {
    const RsaKey key = TRY(read_rsa_private_key(pkcs1_));
    const Hash& hash = hash_of(algorithm_);
    const SecretBytes digest = hash.digest(message);
    const Input input{key.get(), &hash, digest.view()};
    const Scheme scheme = scheme_of(algorithm_);

    SecretBytes signature(input.modulus_size());
    TRY(scheme.sign(input, signature.span()));
    // A factor that is not prime gives a wrong signature, and a wrong one can reveal the factors.
    if (!scheme.verify(input, signature.view())) return codec_error("inconsistent components");
    return signature;
  }

  Algorithm algorithm_;
  std::string_view pkcs1_;
};

class RsaVerifier final : public MessageVerifier {
 public:
  RsaVerifier(Algorithm algorithm, std::string_view pkcs1)
      : MessageVerifier(algorithm), pkcs1_(pkcs1) {}

 private:
  bool verify(std::string_view message, std::string_view signature) const override {
    const auto key = read_rsa_public_key(pkcs1_);
    if (!key) return false;
    const Hash& hash = hash_of(algorithm());
    const SecretBytes digest = hash.digest(message);
    const Input input{key->get(), &hash, digest.view()};
    return signature.size() == input.modulus_size() &&
           scheme_of(algorithm()).verify(input, signature);
  }

  std::string_view pkcs1_;
};

}  // namespace

Result<Signer> create_rsa_signer(Algorithm algorithm, std::string_view pkcs1) {
  return std::make_unique<RsaSigner>(algorithm, pkcs1);
}

Result<Verifier> create_rsa_verifier(Algorithm algorithm, std::string_view pkcs1) {
  return std::make_unique<RsaVerifier>(algorithm, pkcs1);
}

}  // namespace tokenseal
