// The "jwk" member of a header (RFC 7517).
#pragma once

#include <cstdint>

#include "operations/token/json_reader.h"
#include "support/result.h"

namespace tokenseal {

// A key that comes with the token proves nothing about it, so none of its material is kept.
struct JsonWebKey {
  enum class Type : std::uint8_t { EllipticCurve, Rsa, Symmetric, OctetKeyPair };
  Type type;
};

// Reads the whole object first, so a fault in its contents is placed at its closing brace.
Result<JsonWebKey> read_web_key(JsonReader& reader);

}  // namespace tokenseal
