// `decodeHeader(token)`: the header's fields, with no look at the payload or the signature.
#pragma once

namespace tokenseal {

void register_decode_header_export();

}  // namespace tokenseal
