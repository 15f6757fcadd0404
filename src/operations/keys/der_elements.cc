/*
 * Reads DER into a tree and searches it for what tells of a key: its algorithm identifier and its
 * key string. `read_list`, `read_element` and `read_container` call each other to build the tree,
 * and one refused element discards it whole. The searches all go through `search`. The tree holds
 * views, so the input has to outlive both the elements and the strings found in them.
 */
#include "operations/keys/der_elements.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "operations/keys/der_contents.h"
#include "support/byte_cursor.h"
#include "support/der.h"

namespace tokenseal {
namespace {

using Type = DerElement::Type;

constexpr auto KEY_ALGORITHMS = std::to_array<std::pair<std::string_view, KeyFamily>>({
    {oid::EC_PUBLIC_KEY, KeyFamily::Ec},
    {oid::RSA_ENCRYPTION, KeyFamily::Rsa},
    {oid::ED25519, KeyFamily::EdDsa},
});

std::optional<DerElements> read_list(std::string_view der, size_t depth);

std::optional<DerElement> read_container(Type type, std::string_view contents, size_t depth) {
  // The top list has depth 0, and a container in a list at depth 64 is refused. This bounds the
  // recursion here and in `search`. Too deep and badly filled give the same nullopt.
  auto children = depth < MAX_DER_DEPTH ? read_list(contents, depth + 1) : std::nullopt;
  if (!children) return std::nullopt;
  return DerElement{type, contents, *std::move(children)};
}

std::optional<DerElement> read_element(const DerFrame& frame, size_t depth) {
  // A tagged element is neither searched nor ever refused for its contents, so they stay unread.
  if (!frame.universal) return DerElement{Type::Other, frame.contents, {}};
  const auto tag = static_cast<UniversalTag>(frame.tag);
  if (!has_valid_contents(tag, frame.contents)) return std::nullopt;
  switch (tag) {
    case UniversalTag::Sequence:
      return read_container(Type::Sequence, frame.contents, depth);
    case UniversalTag::Set:
      return read_container(Type::Other, frame.contents, depth);
    case UniversalTag::ObjectIdentifier:
      return DerElement{Type::ObjectIdentifier, frame.contents, {}};
    case UniversalTag::BitString:
      // Drops the octet that counts the unused bits. Empty contents have no position 1, and
      // `substr` would throw.
      return DerElement{Type::KeyString, frame.contents.substr(frame.contents.empty() ? 0 : 1), {}};
    case UniversalTag::OctetString:
      return DerElement{Type::KeyString, frame.contents, {}};
    default:
      return DerElement{Type::Other, frame.contents, {}};
  }
}

std::optional<DerElements> read_list(std::string_view der, size_t depth) {
  DerElements elements;
  ByteCursor cursor(der);
  // The body runs before the end is tested, so an empty list fails for want of a first element.
  do {
    const auto frame = read_der_frame(cursor);
    auto element = frame ? read_element(*frame, depth) : std::nullopt;
    if (!element) return std::nullopt;
    elements.push_back(*std::move(element));
  } while (!cursor.at_end());
  return elements;
}

// Compares by arcs: an arc may be padded with leading 0x80 octets.
bool is_oid(std::string_view contents, std::string_view canonical) {
  ByteCursor cursor(contents);
  bool starts_arc = true;
  for (const char expected : canonical) {
    // Padding is skipped only where an arc starts: 2A 80 03 equals the canonical 2A 03. An 0x80
    // further inside an arc is part of its value and has to match.
    if (starts_arc) cursor.take_while([](std::uint8_t octet) { return octet == 0x80; });
    if (!cursor.accept(expected)) return false;
    starts_arc = static_cast<std::uint8_t>(expected) < 0x80;
  }
  // Octets left over mean a longer identifier that merely begins with this one.
  return cursor.at_end();
}

// The first answer of `examine(element)`, which gives an optional.
template <typename Examine>
auto search(std::span<const DerElement> list, Examine examine) -> decltype(examine(list.front())) {
  for (const DerElement& element : list) {
    // A SEQUENCE is never examined itself, only its children. A SET is examined as one element, so
    // what it holds stays unseen.
    const auto found =
        element.type == Type::Sequence ? search(element.children, examine) : examine(element);
    if (found) return found;
  }
  return std::nullopt;
}

std::optional<KeyFamily> as_key_algorithm(const DerElement& element) {
  if (element.type != Type::ObjectIdentifier) return std::nullopt;
  for (const auto& [identifier, family] : KEY_ALGORITHMS) {
    if (is_oid(element.contents, identifier)) return family;
  }
  return std::nullopt;
}

std::optional<std::string_view> as_key_string(const DerElement& element) {
  return element.type == Type::KeyString ? std::optional(element.contents) : std::nullopt;
}

bool holds_key_string(const DerElement& element) {
  return search({&element, 1}, as_key_string).has_value();
}

}  // namespace

std::optional<DerElements> read_der_elements(std::string_view der) { return read_list(der, 0); }

std::optional<KeyFamily> classify_key_oid(const DerElements& elements) {
  return search(elements, as_key_algorithm);
}

std::optional<KeyFamily> classify_subject_key(const DerElements& certificate) {
  // RFC 5280, section 4.1: into the Certificate, the TBSCertificate and the SubjectPublicKeyInfo.
  const DerElements* list = &certificate;
  // Each round steps into the first element that holds a key string. Names keep their texts in
  // SETs, which `search` does not enter, so issuer and subject are passed over. If the descent
  // stops early, the list reached so far is searched.
  for (int level = 0; level < 3; ++level) {
    const auto holder = std::ranges::find_if(*list, holds_key_string);
    if (holder == list->end() || holder->type != Type::Sequence) break;
    list = &holder->children;
  }
  return classify_key_oid(*list);
}

Result<std::string_view> first_key_string(const DerElements& elements) {
  if (const auto found = search(elements, as_key_string)) return *found;
  return codec_error("InvalidEcdsaKey");
}

}  // namespace tokenseal
