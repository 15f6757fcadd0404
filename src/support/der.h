// The framing of DER (ITU-T X.690), and a strict reader for structures of a known shape.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "support/byte_cursor.h"

namespace tokenseal {

struct DerFrame {
  bool universal = false;
  std::uint32_t tag = 0;  // saturates
  bool minimal_length = false;
  std::string_view contents;
};

// Reads one identifier, length and contents, all of which must lie within the cursor's bytes.
// Any form of length up to eight octets is read, and the indefinite form counts as zero.
std::optional<DerFrame> read_der_frame(ByteCursor& cursor);

// The identifier octets that key structures use.
enum class DerId : std::uint8_t {
  Integer = 0x02,
  BitString = 0x03,
  OctetString = 0x04,
  ObjectIdentifier = 0x06,
  Sequence = 0x30,
  Primitive1 = 0x81,
  Constructed0 = 0xA0,
  Constructed1 = 0xA1,
};

// Reads elements one after another. A mismatch gives empty contents and sets the `malformed` flag
// that all readers of one structure share, so a parser reads straight through and tests it once.
class DerReader {
 public:
  DerReader(std::string_view bytes, bool& malformed) : cursor_(bytes), malformed_(&malformed) {}

  bool is_at(DerId id) const;

  // The contents of the next element.
  std::string_view read(DerId id);

  // A reader of the contents of the next element, and the same for one that must be the last.
  DerReader enter(DerId id) { return {read(id), *malformed_}; }
  DerReader enter_last(DerId id);

  // The big-endian octets of an INTEGER that is not negative, without a leading zero.
  std::string_view read_unsigned();

  // The octets of a BIT STRING that has no unused bits.
  std::string_view read_bits(DerId id);

  void require(bool condition) { *malformed_ = *malformed_ || !condition; }
  void require_end() { require(cursor_.at_end()); }

 private:
  ByteCursor cursor_;
  bool* malformed_;
};

// Object identifiers, as the contents of their elements.
namespace oid {
using namespace std::string_view_literals;
inline constexpr auto EC_PUBLIC_KEY = "\x2A\x86\x48\xCE\x3D\x02\x01"sv;   // 1.2.840.10045.2.1
inline constexpr auto PRIME256V1 = "\x2A\x86\x48\xCE\x3D\x03\x01\x07"sv;  // 1.2.840.10045.3.1.7
inline constexpr auto SECP384R1 = "\x2B\x81\x04\x00\x22"sv;               // 1.3.132.0.34
inline constexpr auto RSA_ENCRYPTION =
    "\x2A\x86\x48\x86\xF7\x0D\x01\x01\x01"sv;      // 1.2.840.113549.1.1.1
inline constexpr auto ED25519 = "\x2B\x65\x70"sv;  // 1.3.101.112
}  // namespace oid

}  // namespace tokenseal
