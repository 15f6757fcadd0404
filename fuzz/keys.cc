// The input is tried as a PEM text, and as the DER under each label, for signing and verifying.
#include <openssl/err.h>
#include <openssl/x509.h>

#include <array>

#include "fixtures.h"
#include "fuzzer.h"
#include "operations/keys/der_elements.h"
#include "operations/token/segments.h"
#include "support/der.h"

namespace tokenseal {
namespace {

struct Scheme {
  Algorithm algorithm;
  size_t signature_size;  // with the seed keys
};

constexpr auto SCHEMES = std::to_array<Scheme>({{Algorithm::ES256, 64},
                                                {Algorithm::ES384, 96},
                                                {Algorithm::RS256, 136},
                                                {Algorithm::PS256, 136},
                                                {Algorithm::EdDSA, 64}});

bool names_inner_curve(std::string_view der) {
  const auto elements = read_der_elements(der);
  if (!elements || classify_key_oid(*elements) != KeyFamily::Ec) return false;
  bool malformed = false;
  DerReader fields =
      DerReader(first_key_string(*elements).value_or(""), malformed).enter(DerId::Sequence);
  fields.read(DerId::Integer);
  fields.read(DerId::OctetString);
  return fields.is_at(DerId::Constructed0);
}

// The public key that libcrypto's own decoder finds in a private one, or an empty text.
// Empty too for a key that names a second curve inside: libcrypto goes by that one, and we do not.
std::string public_key_of(std::string_view der) {
  if (names_inner_curve(der)) return "";
  const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
  EVP_PKEY* key = d2i_AutoPrivateKey(nullptr, &bytes, static_cast<long>(der.size()));
  unsigned char* encoded = nullptr;
  const int size = key != nullptr ? i2d_PUBKEY(key, &encoded) : 0;
  std::string text;
  if (size > 0) {
    text = pem("PUBLIC KEY", {reinterpret_cast<char*>(encoded), static_cast<size_t>(size)});
  }
  OPENSSL_free(encoded);
  EVP_PKEY_free(key);
  ERR_clear_error();
  return text;
}

void try_key(const Scheme& scheme, std::string_view key, std::string_view der) {
  // A made-up signature verifies under no key.
  const std::string header = fill_in(R"({"alg":"{}"})", algorithm_name(scheme.algorithm));
  const std::string forged = fill_in("{}.e30.{}", base64url_encode(header),
                                     base64url_encode(std::string(scheme.signature_size, 1)));
  require(!succeeded(verify_with(scheme.algorithm, key, forged)));

  // A key that signs never signs wrongly.
  const auto token = sign_with(scheme.algorithm, key);
  require(ERR_peek_error() == 0);
  if (!succeeded(token)) return;
  const std::string public_key = public_key_of(der);
  require(public_key.empty() || verify_with(scheme.algorithm, public_key, *token));
}

}  // namespace

void test_one(std::string_view input) {
  for (const Scheme& scheme : SCHEMES) try_key(scheme, input, "");
  for (const auto* label : {"PRIVATE KEY", "PUBLIC KEY", "CERTIFICATE", "RSA PRIVATE KEY"}) {
    const std::string key = pem(label, input);
    for (const Scheme& scheme : SCHEMES) try_key(scheme, key, input);
  }
}

}  // namespace tokenseal
