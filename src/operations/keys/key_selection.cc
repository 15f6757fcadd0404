/*
 * Picks the bytes that a signer or verifier gets as its key. Both public functions state the
 * family and role they want; `decode_key` then parses the PEM text and lets `select_bytes` choose
 * between the whole DER and the key string inside it.
 */
#include "operations/keys/key_selection.h"

#include "operations/keys/pem_key.h"

namespace tokenseal {
namespace {

Result<std::string_view> select_bytes(const DecodedPemKey& key, KeyKind wanted) {
  if (wanted.family == KeyFamily::Rsa) return rsa_key_der(key);
  if (key.kind != wanted) return codec_error("InvalidKeyFormat");
  // A private key goes on as its whole DER, a public one as the bare key string within.
  if (wanted.role == KeyRole::Private) return key.der.view();
  return first_key_string(key.elements);
}

Result<KeyMaterial> decode_key(std::string_view key, KeyKind wanted) {
  if (wanted.family == KeyFamily::Hmac) return KeyMaterial{wanted.family, SecretBytes(key)};
  const DecodedPemKey decoded = TRY(decode_pem_key(key));
  // `bytes` views `decoded`, which ends with this function, so the view itself must not be
  // returned.
  const std::string_view bytes = TRY(select_bytes(decoded, wanted));
  return KeyMaterial{wanted.family, SecretBytes(bytes)};
}

}  // namespace

Result<KeyMaterial> decode_signing_key(Algorithm algorithm, std::string_view key) {
  return decode_key(key, {key_family(algorithm), KeyRole::Private});
}

Result<VerificationKey> decode_verification_key(Algorithm algorithm, std::string_view key) {
  return decode_key(key, {key_family(algorithm), KeyRole::Public});
}

}  // namespace tokenseal
