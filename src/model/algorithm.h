// The twelve JWS algorithms (RFC 7518, RFC 8037) and their key families.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace tokenseal {

// The index into every table of algorithms.
enum class Algorithm : std::uint8_t {
  HS256,
  HS384,
  HS512,
  ES256,
  ES384,
  RS256,
  RS384,
  RS512,
  PS256,
  PS384,
  PS512,
  EdDSA,
};

inline constexpr size_t ALGORITHM_COUNT = 12;

// What signing uses, and verification allows, when the caller names none.
inline constexpr Algorithm DEFAULT_ALGORITHM = Algorithm::HS256;

enum class KeyFamily : std::uint8_t { Hmac, Rsa, Ec, EdDsa };

// Views of string literals, so each is followed by a NUL.
inline constexpr std::array<std::string_view, ALGORITHM_COUNT> ALGORITHM_NAMES = {
    "HS256", "HS384", "HS512", "ES256", "ES384", "RS256",
    "RS384", "RS512", "PS256", "PS384", "PS512", "EdDSA",
};

inline constexpr std::array<KeyFamily, ALGORITHM_COUNT> KEY_FAMILY_BY_ALGORITHM = {
    KeyFamily::Hmac, KeyFamily::Hmac, KeyFamily::Hmac, KeyFamily::Ec,
    KeyFamily::Ec,   KeyFamily::Rsa,  KeyFamily::Rsa,  KeyFamily::Rsa,
    KeyFamily::Rsa,  KeyFamily::Rsa,  KeyFamily::Rsa,  KeyFamily::EdDsa,
};

constexpr std::string_view algorithm_name(Algorithm algorithm) {
  return ALGORITHM_NAMES[std::to_underlying(algorithm)];
}

constexpr KeyFamily key_family(Algorithm algorithm) {
  return KEY_FAMILY_BY_ALGORITHM[std::to_underlying(algorithm)];
}

// The algorithm of exactly this name.
constexpr std::optional<Algorithm> find_algorithm(std::string_view name) {
  for (size_t index = 0; index < ALGORITHM_COUNT; ++index) {
    if (ALGORITHM_NAMES[index] == name) return static_cast<Algorithm>(index);
  }
  return std::nullopt;
}

}  // namespace tokenseal
