// The PEM envelope (RFC 7468), read leniently.
#pragma once

#include <optional>
#include <string_view>

#include "support/secret_bytes.h"

namespace tokenseal {

struct PemBlock {
  std::string_view label;  // a view of the text; not checked beyond matching the end label
  SecretBytes der;
};

// The first block of `text`. What stands before and after it is ignored, and so are its headers.
std::optional<PemBlock> read_pem_block(std::string_view text);

}  // namespace tokenseal
