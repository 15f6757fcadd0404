/*
 * Works out what key a PEM text holds. `decode_pem_key` looks the label up in `KEY_LABELS`, which
 * settles envelope and role, while the row's `classify` gives the family. `rsa_key_der` later goes
 * by the envelope to tell whether the DER is the key itself or a wrapping around it.
 */
#include "operations/keys/pem_key.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "operations/keys/pem_block.h"

namespace tokenseal {
namespace {

// A PKCS #1 key holds no algorithm identifier, so the label alone has to tell the family. The
// parameter is there to fit `KeyLabel::classify`.
std::optional<KeyFamily> always_rsa(const DerElements& /*elements*/) { return KeyFamily::Rsa; }

struct KeyLabel {
  std::string_view text;
  KeyEnvelope envelope;
  KeyRole role;
  std::optional<KeyFamily> (*classify)(const DerElements&);
};

constexpr auto KEY_LABELS = std::to_array<KeyLabel>({
    {"RSA PRIVATE KEY", KeyEnvelope::Pkcs1, KeyRole::Private, always_rsa},
    {"RSA PUBLIC KEY", KeyEnvelope::Pkcs1, KeyRole::Public, always_rsa},
    {"PRIVATE KEY", KeyEnvelope::Pkcs8, KeyRole::Private, classify_key_oid},
    {"PUBLIC KEY", KeyEnvelope::Pkcs8, KeyRole::Public, classify_key_oid},
    {"CERTIFICATE", KeyEnvelope::Pkcs8, KeyRole::Public, classify_subject_key},
});

}  // namespace

Result<DecodedPemKey> decode_pem_key(std::string_view text) {
  auto block = read_pem_block(text);
  if (!block) return codec_error("InvalidKeyFormat");
  // The match is exact, so a label outside the table, such as "EC PRIVATE KEY", is refused.
  const auto label = std::ranges::find(KEY_LABELS, block->label, &KeyLabel::text);
  if (label == KEY_LABELS.end()) return codec_error("InvalidKeyFormat");
  auto elements = read_der_elements(block->der.view());
  if (!elements) return codec_error("InvalidKeyFormat");
  const auto family = label->classify(*elements);
  if (!family) return codec_error("InvalidKeyFormat");
  // `elements` views the bytes of `der`, so the two travel together, and moving a SecretBytes has
  // to leave its bytes in place.
  return DecodedPemKey{
      .der = std::move(block->der),
      .elements = *std::move(elements),
      .envelope = label->envelope,
      .kind = {*family, label->role},
  };
}

Result<std::string_view> rsa_key_der(const DecodedPemKey& key) {
  if (key.kind.family != KeyFamily::Rsa) return codec_error("InvalidKeyFormat");
  if (key.envelope == KeyEnvelope::Pkcs1) return key.der.view();
  return first_key_string(key.elements);
}

}  // namespace tokenseal
