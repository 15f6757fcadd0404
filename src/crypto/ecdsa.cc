// ES256 and ES384 (RFC 7518, section 3.4), with deterministic nonces (RFC 6979).
#include <algorithm>
#include <utility>

#include "crypto/ec_keys.h"
#include "crypto/families.h"
#include "crypto/primitives.h"

namespace tokenseal {
namespace {

using namespace std::string_view_literals;

// RFC 6979, section 3.2. Each curve is paired with a hash of its own size, so one block of output
// is one candidate and no bits need shifting.
class NonceGenerator {
 public:
  NonceGenerator(const Hash& hash, std::string_view scalar, std::string_view reduced_digest)
      : hash_(&hash), k_(hash.size), v_(hash.size) {
    std::ranges::fill(v_.span(), 1);
    reseed("\0"sv, scalar, reduced_digest);
    reseed("\1"sv, scalar, reduced_digest);
  }

  Bignum next_candidate() {
    if (std::exchange(started_, true)) reseed("\0"sv, "", "");
    step();
    return secret_bignum(v_.view());
  }

 private:
  void step() { v_ = hash_->hmac(k_.view(), {v_.view()}); }

  void reseed(std::string_view separator, std::string_view scalar, std::string_view digest) {
    k_ = hash_->hmac(k_.view(), {v_.view(), separator, scalar, digest});
    step();
  }

  const Hash* hash_;
  SecretBytes k_;
  SecretBytes v_;
  bool started_ = false;
};

SecretBytes scalar_bytes(const Curve& curve, const BIGNUM* scalar) {
  SecretBytes bytes(curve.size);
  write_bignum(scalar, bytes.span());
  return bytes;
}

// bits2octets of RFC 6979, section 2.3.4.
SecretBytes reduce_digest(const Curve& curve, std::string_view digest, BN_CTX* context) {
  const Bignum number = public_bignum(digest);
  must(BN_nnmod(number.get(), number.get(), curve.order(), context));
  return scalar_bytes(curve, number.get());
}

// The x of nonce times the generator, modulo the order.
Bignum compute_r(const Curve& curve, const BIGNUM* nonce, BN_CTX* context) {
  const EcPoint point = multiply_generator(curve, nonce, context);
  Bignum r = new_bignum();
  must(EC_POINT_get_affine_coordinates(curve.group.get(), point.get(), r.get(), nullptr, context));
  must(BN_nnmod(r.get(), r.get(), curve.order(), context));
  return r;
}

// By Fermat's little theorem, because Euclid's algorithm takes a time that depends on the nonce.
Bignum invert(const Curve& curve, const BIGNUM* nonce, BN_CTX* context) {
  const Bignum exponent(must(BN_dup(curve.order())));
  must(BN_sub_word(exponent.get(), 2));
  Bignum inverse = new_bignum();
  BN_set_flags(inverse.get(), BN_FLG_CONSTTIME);
  must(BN_mod_exp_mont_consttime(inverse.get(), nonce, exponent.get(), curve.order(), context,
                                 EC_GROUP_get_mont_data(curve.group.get())));
  return inverse;
}

SecretBytes encode_signature(const Curve& curve, const ECDSA_SIG* signature) {
  SecretBytes bytes(2 * curve.size);
  write_bignum(ECDSA_SIG_get0_r(signature), bytes.span().first(curve.size));
  write_bignum(ECDSA_SIG_get0_s(signature), bytes.span().last(curve.size));
  return bytes;
}

class EcdsaSigner final : public MessageSigner {
 public:
  EcdsaSigner(Algorithm algorithm, EcKey key) : algorithm_(algorithm), key_(std::move(key)) {}

 private:
  Result<SecretBytes> sign(std::string_view message) const override {
    const Hash& hash = hash_of(algorithm_);
    const Curve& curve = curve_of(algorithm_);
    const BignumContext context = new_bignum_context();
    const SecretBytes digest = hash.digest(message);
    NonceGenerator nonces(hash, scalar_bytes(curve, EC_KEY_get0_private_key(key_.get())).view(),
                          reduce_digest(curve, digest.view(), context.get()).view());
    Bignum nonce = nonces.next_candidate();
    while (!is_valid_scalar(curve, nonce.get())) nonce = nonces.next_candidate();

    // An r or s of zero would call for another nonce, but is as likely as guessing the key.
    const Bignum r = compute_r(curve, nonce.get(), context.get());
    const Bignum inverse = invert(curve, nonce.get(), context.get());
    const EcSignature signature(must(ECDSA_do_sign_ex(
        bytes_in(digest.view()), int_size(digest.view()), inverse.get(), r.get(), key_.get())));
    return encode_signature(curve, signature.get());
  }

  Algorithm algorithm_;
  EcKey key_;
};

class EcdsaVerifier final : public MessageVerifier {
 public:
  EcdsaVerifier(Algorithm algorithm, EcKey key)
      : MessageVerifier(algorithm), key_(std::move(key)) {}

 private:
  // libcrypto refuses an r or s that is zero or not below the order.
  bool verify(std::string_view message, std::string_view signature) const override {
    const size_t size = curve_of(algorithm()).size;
    if (signature.size() != 2 * size) return false;
    const EcSignature pair(must(ECDSA_SIG_new()));
    Bignum r = public_bignum(signature.substr(0, size));
    Bignum s = public_bignum(signature.substr(size));
    must(ECDSA_SIG_set0(pair.get(), r.release(), s.release()));

    const SecretBytes digest = hash_of(algorithm()).digest(message);
    return ECDSA_do_verify(bytes_in(digest.view()), int_size(digest.view()), pair.get(),
                           key_.get()) == 1;
  }

  EcKey key_;
};

}  // namespace

Result<Signer> create_ecdsa_signer(Algorithm algorithm, std::string_view pkcs8) {
  EcKey key = read_ec_private_key(curve_of(algorithm), pkcs8);
  if (!key) return codec_error("InvalidEcdsaKey");
  return std::make_unique<EcdsaSigner>(algorithm, std::move(key));
}

Result<Verifier> create_ecdsa_verifier(Algorithm algorithm, std::string_view point) {
  EcKey key = read_ec_public_key(curve_of(algorithm), point);
  if (!key) return codec_error("InvalidEcdsaKey");
  return std::make_unique<EcdsaVerifier>(algorithm, std::move(key));
}

}  // namespace tokenseal
