// The JWS compact serialization (RFC 7515, section 7.1): three base64url segments.
#pragma once

#include <string>
#include <string_view>

#include "support/result.h"

namespace tokenseal {

// Views into the token. Any of them may be empty.
struct TokenSegments {
  std::string_view header;
  std::string_view payload;
  std::string_view signature;
  std::string_view signing_input;  // header "." payload
};

// Cuts at the last two dots, so further ones end up in the header. Fails with "InvalidToken".
Result<TokenSegments> split_token(std::string_view token);

// `front` "." `back`.
std::string join_segments(std::string_view front, std::string_view back);

std::string base64url_encode(std::string_view bytes);

// Accepts only what `base64url_encode` writes. Fails with "Base64 error: " and the first fault.
Result<std::string> base64url_decode(std::string_view segment);

}  // namespace tokenseal
