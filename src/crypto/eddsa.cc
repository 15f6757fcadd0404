// EdDSA with Ed25519 (RFC 8037, RFC 8032).
#include <sodium.h>

#include <array>
#include <optional>
#include <utility>

#include "crypto/families.h"
#include "crypto/libcrypto.h"
#include "crypto/private_key_info.h"
#include "support/der.h"

namespace tokenseal {
namespace {

using Point = std::array<char, crypto_sign_ed25519_PUBLICKEYBYTES>;

std::string_view view(const Point& point) { return {point.data(), point.size()}; }

class EddsaSigner final : public MessageSigner {
 public:
  explicit EddsaSigner(SecretBytes key_pair) : key_pair_(std::move(key_pair)) {}

 private:
  Result<SecretBytes> sign(std::string_view message) const override {
    SecretBytes signature(crypto_sign_ed25519_BYTES);
    crypto_sign_ed25519_detached(bytes_out(signature.span()), nullptr, bytes_in(message),
                                 message.size(), bytes_in(key_pair_.view()));
    return signature;
  }

  SecretBytes key_pair_;
};

class EddsaVerifier final : public MessageVerifier {
 public:
  EddsaVerifier(Algorithm algorithm, std::string_view point)
      : MessageVerifier(algorithm), point_(point) {}

 private:
  // libsodium refuses an s that is not below the order, and a key or an R of small order.
  bool verify(std::string_view message, std::string_view signature) const override {
    return signature.size() == crypto_sign_ed25519_BYTES &&
           crypto_sign_ed25519_verify_detached(bytes_in(signature), bytes_in(message),
                                               message.size(), bytes_in(point_)) == 0;
  }

  std::string_view point_;
};

// RFC 8410, section 7.
std::optional<SecretBytes> read_key_pair(std::string_view pkcs8) {
  const auto info = read_private_key_info(pkcs8, oid::ED25519, "");
  if (!info) return std::nullopt;
  bool malformed = false;
  DerReader reader(info->private_key, malformed);
  const std::string_view seed = reader.read(DerId::OctetString);
  reader.require_end();
  if (malformed || seed.size() != crypto_sign_ed25519_SEEDBYTES) return std::nullopt;

  Point derived{};
  SecretBytes key_pair(crypto_sign_ed25519_SECRETKEYBYTES);
  crypto_sign_ed25519_seed_keypair(bytes_out(derived), bytes_out(key_pair.span()), bytes_in(seed));
  if (info->public_key && info->public_key != view(derived)) return std::nullopt;
  return key_pair;
}

// RFC 8032, section 5.1.3. Adding the neutral element decodes a point and encodes it canonically,
// at a fraction of the cost of libsodium's own test, which also multiplies by the order.
bool is_point(std::string_view encoded) {
  constexpr Point NEUTRAL = {1};
  Point sum{};
  return encoded.size() == sum.size() &&
         crypto_core_ed25519_add(bytes_out(sum), bytes_in(encoded), bytes_in(view(NEUTRAL))) == 0 &&
         view(sum) == encoded;
}

}  // namespace

Result<Signer> create_eddsa_signer(Algorithm /*algorithm*/, std::string_view pkcs8) {
  auto key_pair = read_key_pair(pkcs8);
  if (!key_pair) return codec_error("InvalidEddsaKey");
  return std::make_unique<EddsaSigner>(*std::move(key_pair));
}

Result<Verifier> create_eddsa_verifier(Algorithm algorithm, std::string_view point) {
  const std::string_view encoded = point.substr(0, crypto_sign_ed25519_PUBLICKEYBYTES);
  if (!is_point(encoded)) return codec_error("InvalidEddsaKey");
  return std::make_unique<EddsaVerifier>(algorithm, encoded);
}

}  // namespace tokenseal
