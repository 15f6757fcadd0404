/*
 * Supplies the default header and fills the gaps of a given one, slot by slot through
 * HEADER_FIELDS.
 */
#include "model/header.h"

#include <utility>

namespace tokenseal {

Header default_header() {
  Header header;
  header.algorithm = DEFAULT_ALGORITHM;
  return header;
}

Header merge_header(Header given, Header defaults) {
  const auto complete = [&](auto slot) {
    // Presence decides, not content: an empty string in `given` is kept.
    if (!(given.*slot)) given.*slot = std::move(defaults.*slot);
  };
  for (const HeaderField& field : HEADER_FIELDS) std::visit(complete, field.slot);
  return given;
}

}  // namespace tokenseal
