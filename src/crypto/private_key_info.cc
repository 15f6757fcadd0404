/*
 * Reads the wrapper in one pass. Every reader reports into the shared `malformed` flag, so parsing
 * runs on past a mismatch and the verdict comes once, at the end.
 */
#include "crypto/private_key_info.h"

#include "support/der.h"

namespace tokenseal {

std::optional<PrivateKeyInfo> read_private_key_info(std::string_view der,
                                                    std::string_view algorithm_oid,
                                                    std::string_view curve_oid) {
  bool malformed = false;
  DerReader fields = DerReader(der, malformed).enter_last(DerId::Sequence);
  // Held until the end, because the right version depends on whether a public key follows.
  const std::string_view version = fields.read_unsigned();

  DerReader algorithm = fields.enter(DerId::Sequence);
  algorithm.require(algorithm.read(DerId::ObjectIdentifier) == algorithm_oid);
  if (!curve_oid.empty()) algorithm.require(algorithm.read(DerId::ObjectIdentifier) == curve_oid);
  // With an empty `curve_oid` nothing was read after the identifier, so parameters of any kind,
  // even a NULL, are malformed.
  algorithm.require_end();

  PrivateKeyInfo info;
  info.private_key = fields.read(DerId::OctetString);
  if (fields.is_at(DerId::Constructed0)) fields.read(DerId::Constructed0);  // attributes
  if (fields.is_at(DerId::Primitive1)) info.public_key = fields.read_bits(DerId::Primitive1);
  fields.require_end();
  // RFC 5958, section 2: the version is 1 with a public key and 0 without.
  fields.require(version == (info.public_key ? "\x01" : ""));

  // Until this test the views in `info` mean nothing.
  if (malformed) return std::nullopt;
  return info;
}

}  // namespace tokenseal
