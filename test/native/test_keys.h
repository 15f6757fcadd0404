// The fuzzers' seed keys. The two EC keys are those of RFC 6979, appendices A.2.5 and A.2.6.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "fixtures.h"

namespace tokenseal {

// `role` is "private" or "public". The HMAC algorithms take the RSA key's bytes as their secret.
inline std::string key_der(Algorithm algorithm, std::string_view role) {
  std::string_view name = "rsa";
  if (algorithm == Algorithm::ES256) name = "p256";
  if (algorithm == Algorithm::ES384) name = "p384";
  if (algorithm == Algorithm::EdDSA) name = "ed25519";
  std::ostringstream bytes;
  bytes << std::ifstream(fill_in("{}/{}-{}.der", KEYS_DIR, name, role)).rdbuf();
  return bytes.str();
}

inline std::string private_key(Algorithm algorithm) {
  return pem("PRIVATE KEY", key_der(algorithm, "private"));
}

inline std::string public_key(Algorithm algorithm) {
  if (key_family(algorithm) == KeyFamily::Hmac) return private_key(algorithm);
  return pem("PUBLIC KEY", key_der(algorithm, "public"));
}

inline std::string from_hex(std::string_view hex) {
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return bytes;
}

}  // namespace tokenseal
