/*
 * Builds a compact signed token: header and claims are written as JSON, each is base64url-encoded,
 * and the signature over the two joined segments is appended as the third. `sign_claims` readies
 * the key and the signer before it encodes anything. `add_missing_iat_claim` is a separate step,
 * which has to run before signing if its claim is to be covered.
 */
#include "operations/core/sign_claims.h"

#include "crypto/signatures.h"
#include "model/json_writer.h"
#include "operations/keys/key_selection.h"
#include "operations/token/segments.h"
#include "support/clock.h"

namespace tokenseal {
namespace {

constexpr size_t FIRST_JSON_CAPACITY = 128;

void write_field(std::string& json, Algorithm algorithm) {
  write_json_string(json, algorithm_name(algorithm));
}

void write_field(std::string& json, const std::string& text) { write_json_string(json, text); }

void write_field(std::string& json, const StringList& list) {
  write_json_list(json, "[]", list, write_json_string);
}

void write_header(std::string& json, const Header& header) {
  // The fixed first member lets each later field begin with a comma, with no special case for the
  // first. An empty slot writes nothing.
  json += R"({"typ":"JWT")";
  for (const HeaderField& field : HEADER_FIELDS) {
    field.visit(header, [&](const auto& slot) {
      if (!slot) return;
      json += ',';
      write_json_string(json, field.member);
      json += ':';
      write_field(json, *slot);
    });
  }
  json += '}';
}

template <typename T>
std::string encode_segment(void (*write)(std::string&, const T&), const T& content) {
  std::string json;
  // Only a starting size; longer JSON makes the string grow.
  json.reserve(FIRST_JSON_CAPACITY);
  write(json, content);
  return base64url_encode(json);
}

bool has_iat_claim(const ClaimsMap& claims) { return claims.contains("iat"); }

}  // namespace

Result<std::string> sign_claims(const ClaimsMap& claims, const Header& header,
                                std::string_view key) {
  if (!header.algorithm) return codec_error("InvalidAlgorithm");
  const Algorithm algorithm = *header.algorithm;
  // Only a failure to decode the key is given InvalidArg; one from `create_signer` keeps its own
  // status.
  const auto material = TRY(with_status(Status::InvalidArg, decode_signing_key(algorithm, key)));
  const Signer signer = TRY(create_signer(algorithm, material));

  // The signature covers this exact text, so the same string is used again to open the token.
  const std::string signing_input = join_segments(encode_segment(write_header, header),
                                                  encode_segment(write_json_object, claims));
  const auto signature = signer->sign_message(signing_input);
  if (!signature) return codec_error("Signing failed: {}", signature.error().reason);
  return join_segments(signing_input, base64url_encode(signature->view()));
}

Result<void> add_missing_iat_claim(ClaimsMap& claims) {
  if (has_iat_claim(claims)) return {};
  // If the clock fails, the claims stay as they were.
  const JsonNumber now = TRY(current_unix_seconds());
  claims.insert("iat", JsonValue{now});
  return {};
}

}  // namespace tokenseal
