/*
 * Turns encoded keys into libcrypto handles on a given curve. A private key is parsed into views,
 * its scalar is range-checked, and each public key found beside it must match the point derived
 * from that scalar. Public keys go straight through the point decoder, which picks a form by the
 * first byte. Bad input comes back as null, while a libcrypto call that should not fail throws
 * through must.
 */
#include "crypto/ec_keys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "crypto/private_key_info.h"
#include "support/byte_cursor.h"
#include "support/der.h"

namespace tokenseal {
namespace {

constexpr size_t LEAST_SCALAR_SIZE = 24;

// The first byte of a point (SEC 1, section 2.3.3). The compact form has x alone, and means the
// smaller y.
constexpr std::uint8_t EVEN_Y = 2;
constexpr std::uint8_t ODD_Y = 3;
constexpr std::uint8_t UNCOMPRESSED = 4;
constexpr std::uint8_t COMPACT = 5;

EcKey new_key(const Curve& curve) {
  EcKey key(must(EC_KEY_new()));
  must(EC_KEY_set_group(key.get(), curve.group.get()));
  return key;
}

// libcrypto tests the length, the range of the coordinates and the curve's equation.
EcPoint decode_sec1_point(const Curve& curve, std::string_view encoded, BN_CTX* context) {
  const EC_GROUP* group = curve.group.get();
  EcPoint point(must(EC_POINT_new(group)));
  // Not wrapped in must, because failure here means bad bytes and has to give null, not throw.
  if (EC_POINT_oct2point(group, point.get(), bytes_in(encoded), encoded.size(), context) != 1) {
    return nullptr;
  }
  return point;
}

EcPoint decode_compact_point(const Curve& curve, std::string_view x, BN_CTX* context) {
  // Either parity byte would do, as the choice of y is settled below.
  EcPoint point = decode_sec1_point(curve, std::string(1, EVEN_Y).append(x), context);
  if (!point) return nullptr;
  // The candidates are y and p - y, so y is the larger one exactly if 2y > p.
  const EC_GROUP* group = curve.group.get();
  const Bignum twice_y = new_bignum();
  must(EC_POINT_get_affine_coordinates(group, point.get(), nullptr, twice_y.get(), context));
  // A plain doubling, not reduced modulo p, or the comparison would fail. With p = 23 and y = 16,
  // 32 > 23, so the point is inverted to y = 7; y = 8 gives 16 and stays.
  must(BN_lshift1(twice_y.get(), twice_y.get()));
  if (BN_cmp(twice_y.get(), EC_GROUP_get0_field(group)) > 0) {
    must(EC_POINT_invert(group, point.get(), context));
  }
  return point;
}

EcPoint decode_point(const Curve& curve, std::string_view encoded, BN_CTX* context) {
  ByteCursor cursor(encoded);
  // An empty encoding has no first byte, so 0 stands in and ends in the default case.
  switch (cursor.next().value_or(0)) {
    case EVEN_Y:
    case ODD_Y:
    case UNCOMPRESSED:
      return decode_sec1_point(curve, encoded, context);
    case COMPACT:
      return decode_compact_point(curve, cursor.rest(), context);
    default:  // infinity and the hybrid forms, which libcrypto would accept
      return nullptr;
  }
}

struct EcPrivateKey {
  std::string_view scalar;
  std::vector<std::string_view> public_keys;  // the wrapper may hold one, and so may the key
};

// RFC 5915, section 3.
std::optional<EcPrivateKey> read_fields(const Curve& curve, std::string_view pkcs8) {
  const auto info = read_private_key_info(pkcs8, oid::EC_PUBLIC_KEY, curve.oid);
  if (!info) return std::nullopt;
  EcPrivateKey key;
  if (info->public_key) key.public_keys.push_back(*info->public_key);

  bool malformed = false;
  // No read is checked by itself. The flag is tested once at the end, so nothing read here may be
  // used before that.
  DerReader fields = DerReader(info->private_key, malformed).enter_last(DerId::Sequence);
  fields.require(fields.read_unsigned() == "\x01");
  key.scalar = fields.read(DerId::OctetString);
  // A scalar may be shorter than the curve's size: with a size of 32, lengths 24 to 32 pass.
  fields.require(key.scalar.size() >= LEAST_SCALAR_SIZE && key.scalar.size() <= curve.size);
  if (fields.is_at(DerId::Constructed0)) fields.read(DerId::Constructed0);  // parameters
  if (fields.is_at(DerId::Constructed1)) {
    DerReader tagged = fields.enter(DerId::Constructed1);
    key.public_keys.push_back(tagged.read_bits(DerId::BitString));
    tagged.require_end();
  }
  fields.require_end();

  if (malformed) return std::nullopt;
  return key;
}

// The claimed key may be in any form the decoder takes, since points are compared and not bytes.
// EC_POINT_cmp gives 0 only for equal points, so its error result counts as a mismatch.
bool is_public_key_of(const Curve& curve, std::string_view encoded, const BIGNUM* scalar) {
  const BignumContext context = new_bignum_context();
  const EcPoint claimed = decode_point(curve, encoded, context.get());
  if (!claimed) return false;
  const EcPoint derived = multiply_generator(curve, scalar, context.get());
  return EC_POINT_cmp(curve.group.get(), claimed.get(), derived.get(), context.get()) == 0;
}

}  // namespace

EcKey read_ec_private_key(const Curve& curve, std::string_view pkcs8) {
  const auto fields = read_fields(curve, pkcs8);
  if (!fields) return nullptr;
  const Bignum scalar = secret_bignum(fields->scalar);
  // Comes before any multiplication, so a scalar of zero never reaches the derivation.
  if (!is_valid_scalar(curve, scalar.get())) return nullptr;
  for (const std::string_view public_key : fields->public_keys) {
    if (!is_public_key_of(curve, public_key, scalar.get())) return nullptr;
  }
  EcKey key = new_key(curve);
  // libcrypto stores its own copy, so the local scalar can be freed on return. No public point is
  // set, even if the encoding held one.
  must(EC_KEY_set_private_key(key.get(), scalar.get()));
  return key;
}

EcKey read_ec_public_key(const Curve& curve, std::string_view encoded) {
  const EcPoint point = decode_point(curve, encoded, new_bignum_context().get());
  if (!point) return nullptr;
  EcKey key = new_key(curve);
  must(EC_KEY_set_public_key(key.get(), point.get()));
  return key;
}

// Signing also uses this to reject nonce candidates, drawing another until one passes.
bool is_valid_scalar(const Curve& curve, const BIGNUM* scalar) {
  return BN_is_zero(scalar) == 0 && BN_cmp(scalar, curve.order()) < 0;
}

EcPoint multiply_generator(const Curve& curve, const BIGNUM* scalar, BN_CTX* context) {
  EcPoint product(must(EC_POINT_new(curve.group.get())));
  // The nulls drop the second term of the general sum, leaving the scalar times the generator.
  must(EC_POINT_mul(curve.group.get(), product.get(), scalar, nullptr, nullptr, context));
  return product;
}

}  // namespace tokenseal
