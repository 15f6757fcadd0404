// The header segment of a token (RFC 7515, section 4).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/header.h"
#include "model/json_value.h"
#include "operations/token/web_key.h"
#include "support/result.h"

namespace tokenseal {

struct TokenHeader {
  Algorithm algorithm = DEFAULT_ALGORITHM;
  Header fields;  // what callers see, `algorithm` included

  // These must be well-formed, but nothing acts on them.
  std::optional<std::string> typ;
  std::optional<JsonWebKey> jwk;
  std::optional<StringList> crit;
  std::optional<std::string> enc;
  std::optional<std::string> zip;
  std::optional<std::string> url;
  std::optional<std::string> nonce;
  JsonObject other_members;
};

// Fails with a "Base64 error: " or a "JSON error: " text.
Result<TokenHeader> decode_token_header(std::string_view segment);

}  // namespace tokenseal
