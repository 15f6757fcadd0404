// A PEM body as a tree of DER elements, and the searches that find a key in it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/algorithm.h"
#include "support/result.h"

namespace tokenseal {

// How deep elements may nest. A certificate needs fewer than ten levels.
inline constexpr size_t MAX_DER_DEPTH = 64;

struct DerElement {
  enum class Type : std::uint8_t { Sequence, ObjectIdentifier, KeyString, Other };

  Type type = Type::Other;
  // A view of the input. A KeyString is an OCTET STRING, or a BIT STRING without its first octet.
  std::string_view contents;
  std::vector<DerElement> children;  // of a SEQUENCE or a SET
};

using DerElements = std::vector<DerElement>;

// Nothing if an element is malformed, a list is empty, or a SEQUENCE or SET lies too deep.
std::optional<DerElements> read_der_elements(std::string_view der);

// The searches go depth first and enter only SEQUENCEs.

// The family that the first known key algorithm identifier names.
std::optional<KeyFamily> classify_key_oid(const DerElements& elements);

// The same for a certificate, whose first identifier is its issuer's and says nothing of its key:
// only the field that holds `first_key_string`, the SubjectPublicKeyInfo, is searched.
std::optional<KeyFamily> classify_subject_key(const DerElements& certificate);

// The first BIT STRING or OCTET STRING. Fails with "InvalidEcdsaKey", whatever the family.
Result<std::string_view> first_key_string(const DerElements& elements);

}  // namespace tokenseal
