// The header fields that callers can set and read (RFC 7515, section 4.1).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "model/algorithm.h"
#include "model/json_value.h"

namespace tokenseal {

// An empty string or list is present; only std::nullopt is absent.
struct Header {
  std::optional<Algorithm> algorithm;
  std::optional<std::string> contentType;
  std::optional<std::string> jsonKeyUrl;
  std::optional<std::string> keyId;
  std::optional<std::string> x5Url;
  std::optional<StringList> x5CertChain;
  std::optional<std::string> x5CertThumbprint;
  std::optional<std::string> x5TS256CertThumbprint;
};

struct HeaderField {
  const char* property;     // in JavaScript
  std::string_view member;  // in the token
  std::variant<std::optional<Algorithm> Header::*, std::optional<std::string> Header::*,
               std::optional<StringList> Header::*>
      slot;

  // Calls `visitor` with this field of `header`, whichever of the three types it has.
  auto visit(auto& header, auto visitor) const {
    return std::visit([&](auto field) { return visitor(header.*field); }, slot);
  }
};

// In the order in which they are read from JavaScript, written to a token and given back.
inline constexpr auto HEADER_FIELDS = std::to_array<HeaderField>({
    {"algorithm", "alg", &Header::algorithm},
    {"contentType", "cty", &Header::contentType},
    {"jsonKeyUrl", "jku", &Header::jsonKeyUrl},
    {"keyId", "kid", &Header::keyId},
    {"x5Url", "x5u", &Header::x5Url},
    {"x5CertChain", "x5c", &Header::x5CertChain},
    {"x5CertThumbprint", "x5t", &Header::x5CertThumbprint},
    {"x5TS256CertThumbprint", "x5t#S256", &Header::x5TS256CertThumbprint},
});

// The default algorithm and nothing else.
Header default_header();

// The fields of `given`, and those of `defaults` where it has none.
Header merge_header(Header given, Header defaults);

}  // namespace tokenseal
