// PEM keys: what kind a key is, and where its bytes are.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/algorithm.h"
#include "operations/keys/der_elements.h"
#include "support/result.h"
#include "support/secret_bytes.h"

namespace tokenseal {

// PKCS#8 here also stands for a SubjectPublicKeyInfo and a certificate.
enum class KeyEnvelope : std::uint8_t { Pkcs1, Pkcs8 };

enum class KeyRole : std::uint8_t { Public, Private };

// Six kinds: no PEM key is of the HMAC family.
struct KeyKind {
  KeyFamily family;
  KeyRole role;

  bool operator==(const KeyKind&) const = default;
};

struct DecodedPemKey {
  SecretBytes der;
  DerElements elements;  // views of `der`
  KeyEnvelope envelope;
  KeyKind kind;
};

// Whatever is wrong, the failure is "InvalidKeyFormat": no text may show a part of a key.
Result<DecodedPemKey> decode_pem_key(std::string_view text);

// The PKCS#1 structure of an RSA key, as a view of `key.der`. Fails with "InvalidKeyFormat" for
// another family, and as `first_key_string` does.
Result<std::string_view> rsa_key_der(const DecodedPemKey& key);

}  // namespace tokenseal
