/*
 * Decodes a header segment from base64url and reads its JSON object into a TokenHeader. Each
 * member name is sent to the slot it belongs to, and the slot's type selects the read_into
 * overload that parses the value. Names without a slot are read as plain values and put in
 * other_members. A header without an algorithm fails once the object has been read.
 */
#include "operations/token/token_header.h"

#include <array>
#include <functional>

#include "operations/token/json_reader.h"
#include "operations/token/segments.h"

namespace tokenseal {
namespace {

// These names fail when repeated. Others are not checked, and a repeat is simply inserted again.
constexpr auto KNOWN_MEMBERS =
    std::to_array<std::string_view>({"typ", "alg", "cty", "jku", "jwk", "kid", "x5u", "x5c", "x5t",
                                     "x5t#S256", "crit", "enc", "zip", "url", "nonce"});

// A null leaves the member absent.
template <typename T, typename Read>
Result<void> read_nullable(JsonReader& reader, std::optional<T>& slot, Read read) {
  if (TRY(reader.accept_null())) return {};
  slot = TRY(std::invoke(read, reader));
  return {};
}

Result<void> read_into(JsonReader& reader, std::optional<std::string>& slot) {
  return read_nullable(reader, slot, &JsonReader::read_string);
}

Result<void> read_into(JsonReader& reader, std::optional<StringList>& slot) {
  return read_nullable(reader, slot, &JsonReader::read_string_list);
}

Result<void> read_into(JsonReader& reader, std::optional<Algorithm>& slot) {
  // The cast needs ALGORITHM_NAMES to be in the order of the enumerators. There is no null test,
  // so a null `alg` fails with "expected value" instead of counting as absent.
  slot = static_cast<Algorithm>(TRY(reader.read_variant(ALGORITHM_NAMES)));
  return {};
}

Result<void> read_member(JsonReader& reader, std::string_view name, TokenHeader& header) {
  if (name == "typ") return read_into(reader, header.typ);
  for (const HeaderField& field : HEADER_FIELDS) {
    if (name != field.member) continue;
    return field.visit(header.fields, [&](auto& slot) { return read_into(reader, slot); });
  }
  if (name == "jwk") return read_nullable(reader, header.jwk, read_web_key);
  if (name == "crit") return read_into(reader, header.crit);
  if (name == "enc") return read_into(reader, header.enc);
  if (name == "zip") return read_into(reader, header.zip);
  if (name == "url") return read_into(reader, header.url);
  if (name == "nonce") return read_into(reader, header.nonce);
  header.other_members.insert(name, TRY(reader.read_value()));
  return {};
}

Result<TokenHeader> read_header_object(JsonReader& reader) {
  TokenHeader header;
  TRY(reader.read_object("struct Header", UniqueNames(KNOWN_MEMBERS),
                         [&](std::string_view name) { return read_member(reader, name, header); }));
  // Can be told only after the last member, since `alg` may stand anywhere in the object.
  if (!header.fields.algorithm) return reader.error("missing field `alg`");
  header.algorithm = *header.fields.algorithm;
  return header;
}

}  // namespace

Result<TokenHeader> decode_token_header(std::string_view segment) {
  // Must outlive the reading, because the reader works on views of this string.
  const std::string json = TRY(base64url_decode(segment));
  return read_document(json, read_header_object);
}

}  // namespace tokenseal
