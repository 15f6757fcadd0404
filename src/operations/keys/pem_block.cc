/*
 * Finds a PEM block in a text and decodes its body to DER. One cursor moves forward through
 * `read_pem_block`: opening, label, data, end label. Then `find_body` drops the headers, and
 * `decode_body` removes the white space and decodes the base64. A fault at any step gives nullopt,
 * without saying which.
 */
#include "operations/keys/pem_block.h"

#include <array>
#include <cstdint>
#include <utility>

#include "support/base64.h"
#include "support/byte_cursor.h"
#include "support/utf8.h"

namespace tokenseal {
namespace {

// Unicode's White_Space property.
constexpr auto WHITE_SPACE = std::to_array<CodePointRange>({
    {0x0009, 0x000D},
    {0x0020, 0x0020},
    {0x0085, 0x0085},
    {0x00A0, 0x00A0},
    {0x1680, 0x1680},
    {0x2000, 0x200A},
    {0x2028, 0x2029},
    {0x202F, 0x202F},
    {0x205F, 0x205F},
    {0x3000, 0x3000},
});

// Consumes through `marker` and gives what stood before it. A byte that breaks a partial match is
// not tried again as the marker's start, so "------BEGIN " opens no block.
std::optional<std::string_view> take_until(ByteCursor& cursor, std::string_view marker) {
  const std::string_view text = cursor.rest();
  const size_t start = cursor.position();
  for (size_t matched = 0; matched < marker.size();) {
    if (matched == 0) cursor.take_before(marker.front());
    if (cursor.at_end()) return std::nullopt;
    // `matched` goes up even on a mismatch, which is why it is set back below. Once the last byte
    // matches, the loop ends before the cursor is tested again, so a marker may close the text.
    if (cursor.accept(marker[matched++])) continue;
    cursor.next();
    matched = 0;
  }
  return text.substr(0, cursor.position() - start - marker.size());
}

bool is_header_block(std::string_view block) {
  for (ByteCursor cursor(block); !cursor.at_end(); cursor.next()) {
    if (!cursor.take_before('\n').contains(':')) return false;
  }
  return is_valid_utf8(block);
}

// What follows the header block, which an empty line ends.
std::optional<std::string_view> find_body(std::string_view data) {
  for (const std::string_view empty_line : {"\n\n", "\r\n\r\n"}) {
    ByteCursor cursor(data);
    // The first kind of empty line found decides. Base64 text with an empty line in it but no
    // headers is refused, as its lines have no colon.
    if (const auto block = take_until(cursor, empty_line)) {
      return is_header_block(*block) ? std::optional(cursor.rest()) : std::nullopt;
    }
  }
  return data;
}

std::optional<SecretBytes> without_white_space(std::string_view body) {
  // Large enough for a body without white space, so the copied runs always fit.
  SecretBytes kept(body.size());
  size_t size = 0;
  for (ByteCursor cursor(body); !cursor.at_end();) {
    const auto run = cursor.take_while([](std::uint8_t byte) { return byte > ' ' && byte < 0x80; });
    size += run.copy(kept.span().subspan(size).data(), run.size());
    if (cursor.at_end()) break;
    const auto code_point = read_code_point(cursor);
    // What stops a run must be white space: a control character such as 0x01 refuses the whole
    // body.
    if (!code_point || !is_in(WHITE_SPACE, *code_point)) return std::nullopt;
  }
  kept.truncate(size);
  return kept;
}

std::optional<SecretBytes> decode_body(std::string_view body) {
  const auto text = without_white_space(body);
  if (!text || text->size() % 4 != 0) return std::nullopt;
  std::string_view symbols = text->view();
  // `QQ==` leaves `QQ`, which is one byte. A third `=` would stay among the symbols.
  for (int padding = 0; padding < 2 && symbols.ends_with('='); ++padding) symbols.remove_suffix(1);

  SecretBytes der(Base64Alphabet::decoded_size(symbols.size()));
  if (!BASE64_STANDARD.decode_secret(symbols, der.span())) return std::nullopt;
  return der;
}

}  // namespace

std::optional<PemBlock> read_pem_block(std::string_view text) {
  ByteCursor cursor(text);
  if (!take_until(cursor, "-----BEGIN ")) return std::nullopt;
  const auto label = take_until(cursor, "-----");
  // Without this, the newline after the opening would count as a first line with no colon, and
  // `is_header_block` would refuse the headers that follow it.
  cursor.take_while(is_whitespace);
  const auto data = take_until(cursor, "-----END ");
  // `label` is tested before the comparison, so a missing end label cannot pass as equal to a
  // missing label.
  if (!label || !data || take_until(cursor, "-----") != label) return std::nullopt;

  const auto body = find_body(*data);
  auto der = body ? decode_body(*body) : std::nullopt;
  if (!der) return std::nullopt;
  return PemBlock{*label, *std::move(der)};
}

}  // namespace tokenseal
