// The PKCS#8 wrapper (RFC 5958) of an EC or Ed25519 private key.
#pragma once

#include <optional>
#include <string_view>

namespace tokenseal {

// Views of the DER bytes.
struct PrivateKeyInfo {
  std::string_view private_key;
  std::optional<std::string_view> public_key;
};

// Nothing unless `der` is exactly one such structure in strict DER, for this algorithm and with
// this named curve as its parameters; an empty `curve_oid` asks for no parameters.
std::optional<PrivateKeyInfo> read_private_key_info(std::string_view der,
                                                    std::string_view algorithm_oid,
                                                    std::string_view curve_oid);

}  // namespace tokenseal
