/*
 * Turns PKCS#1 DER into libcrypto RSA keys and refuses those whose numbers do not fit. Both
 * readers split the DER into views, look at `malformed` before using them, and build the public
 * half in make_public_key, each with its own size limit. The private reader then adds the six
 * private numbers to that key, and is_consistent reads them back from it to compare them.
 */
#include "crypto/rsa_keys.h"

#include <algorithm>
#include <array>

#include "support/der.h"

namespace tokenseal {
namespace {

constexpr size_t MAX_VERIFYING_MODULUS_SIZE = 4096 / 8;
constexpr size_t MAX_SIGNING_MODULUS_SIZE = 8192 / 8;
// 65537 has 17 bits and passes; 2^33 + 1 has 34 and fails.
constexpr int MAX_EXPONENT_BITS = 33;

Result<RsaKey> make_public_key(std::string_view modulus, std::string_view exponent,
                               size_t max_modulus_size) {
  if (modulus.size() > max_modulus_size) return codec_error("modulus too large");
  // A longer exponent could not be below the modulus, and this finds it before a number is built
  // from it.
  if (exponent.size() > modulus.size()) return codec_error("invalid public exponent");
  Bignum n = public_bignum(modulus);
  Bignum e = public_bignum(exponent);
  // Zero is even, so a zero modulus ends here too.
  if (BN_is_odd(n.get()) == 0) return codec_error("invalid modulus");
  // Odd and not one leaves 3 as the least exponent.
  if (BN_is_odd(e.get()) == 0 || BN_is_one(e.get()) == 1 ||
      BN_num_bits(e.get()) > MAX_EXPONENT_BITS || BN_cmp(e.get(), n.get()) >= 0) {
    return codec_error("invalid public exponent");
  }
  RsaKey key(must(RSA_new()));
  // The key owns both numbers once this succeeds, hence the releases. The null leaves it without a
  // private exponent.
  must(RSA_set0_key(key.get(), n.release(), e.release(), nullptr));
  return key;
}

// In the order of RSAPrivateKey: d, p, q, d mod (p - 1), d mod (q - 1), and q's inverse mod p.
using PrivateComponents = std::array<std::string_view, 6>;

// Needs a key that already holds n and e: libcrypto accepts null for them only then, and keeps the
// ones it has.
void add_private_components(RSA* key, const PrivateComponents& components) {
  std::array<Bignum, 6> numbers;
  std::ranges::transform(components, numbers.begin(), secret_bignum);
  // The names bind by position, so they must follow the order of PrivateComponents.
  auto& [d, p, q, dp, dq, q_inverse] = numbers;
  must(RSA_set0_key(key, nullptr, nullptr, d.release()));
  must(RSA_set0_factors(key, p.release(), q.release()));
  must(RSA_set0_crt_params(key, dp.release(), dq.release(), q_inverse.release()));
}

// Whether a * b leaves 1 modulo `modulus`, as 3 * 7 = 21 does modulo 20. The modulus must not be
// zero.
bool are_inverses(const BIGNUM* a, const BIGNUM* b, const BIGNUM* modulus, BN_CTX* context) {
  const Bignum product = secret_bignum("");
  must(BN_mod_mul(product.get(), a, b, modulus, context));
  return BN_is_one(product.get()) == 1;
}

// Whether `exponent` is d modulo (factor - 1), and undoes e there.
bool is_exponent_for(const RSA* key, const BIGNUM* exponent, const BIGNUM* factor,
                     BN_CTX* context) {
  const Bignum modulus = secret_bignum("");
  must(BN_sub(modulus.get(), factor, BN_value_one()));
  // A factor of 1 gives modulus zero, by which the steps below cannot divide.
  if (BN_is_zero(modulus.get()) == 1) return false;
  const Bignum reduced = secret_bignum("");
  // d may be given modulo (p - 1)(q - 1) or modulo their least common multiple; both reduce to the
  // same value here.
  must(BN_mod(reduced.get(), RSA_get0_d(key), modulus.get(), context));
  return BN_cmp(reduced.get(), exponent) == 0 &&
         are_inverses(exponent, RSA_get0_e(key), modulus.get(), context);
}

// RFC 8017, section 3.2.
bool is_consistent(const RSA* key) {
  const BignumContext context = new_bignum_context();
  const BIGNUM* p = RSA_get0_p(key);
  const BIGNUM* q = RSA_get0_q(key);
  const Bignum product = new_bignum();
  must(BN_mul(product.get(), p, q, context.get()));
  // The product goes first: n is odd, so once it matches, neither factor is zero and the later
  // moduli can be used. For example, n = 33, e = 3, d = 7, p = 11 and q = 3 pass with 7 mod 10 =
  // 7, 7 mod 2 = 1 and the inverse 4, since 4 * 3 = 12 is 1 modulo 11.
  return BN_cmp(product.get(), RSA_get0_n(key)) == 0 &&
         BN_cmp(RSA_get0_d(key), RSA_get0_n(key)) < 0 && BN_cmp(RSA_get0_iqmp(key), p) < 0 &&
         is_exponent_for(key, RSA_get0_dmp1(key), p, context.get()) &&
         is_exponent_for(key, RSA_get0_dmq1(key), q, context.get()) &&
         are_inverses(RSA_get0_iqmp(key), q, p, context.get());
}

}  // namespace

Result<RsaKey> read_rsa_public_key(std::string_view der) {
  bool malformed = false;
  DerReader fields = DerReader(der, malformed).enter_last(DerId::Sequence);
  const std::string_view modulus = fields.read_unsigned();
  const std::string_view exponent = fields.read_unsigned();
  fields.require_end();
  if (malformed) return codec_error("not an RSA public key");
  return make_public_key(modulus, exponent, MAX_VERIFYING_MODULUS_SIZE);
}

Result<RsaKey> read_rsa_private_key(std::string_view der) {
  bool malformed = false;
  DerReader fields = DerReader(der, malformed).enter_last(DerId::Sequence);
  fields.require(fields.read_unsigned().empty());  // version 0: two primes
  const std::string_view modulus = fields.read_unsigned();
  const std::string_view exponent = fields.read_unsigned();
  PrivateComponents components;
  for (std::string_view& component : components) component = fields.read_unsigned();
  fields.require_end();
  if (malformed) return codec_error("not a two-prime RSA private key");

  RsaKey key = TRY(make_public_key(modulus, exponent, MAX_SIGNING_MODULUS_SIZE));
  // The modulus has passed its own limit by now, so this holds each component to at most 1024
  // bytes before numbers are made of them.
  const auto is_too_large = [&](auto component) { return component.size() > modulus.size(); };
  if (std::ranges::any_of(components, is_too_large)) return codec_error("inconsistent components");
  add_private_components(key.get(), components);
  if (!is_consistent(key.get())) return codec_error("inconsistent components");
  return key;
}

}  // namespace tokenseal
