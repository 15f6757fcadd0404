// RFC 6979 signs bare messages, which no token is.
#include <gtest/gtest.h>

#include "crypto/signatures.h"
#include "test_keys.h"

namespace tokenseal {
namespace {

std::string signature_of(Algorithm algorithm, std::string_view message) {
  const KeyMaterial key{KeyFamily::Ec, SecretBytes(key_der(algorithm, "private"))};
  return std::string(create_signer(algorithm, key).value()->sign_message(message).value().view());
}

// The first has an s in the upper half, and the second one that starts with zero bits.
TEST(DeterministicEcdsa, P256) {
  EXPECT_EQ(signature_of(Algorithm::ES256, "sample"),
            from_hex("EFD48B2AACB6A8FD1140DD9CD45E81D69D2C877B56AAF991C34D0EA84EAF3716"
                     "F7CB1C942D657C41D436C7A1B6E29F65F3E900DBB9AFF4064DC4AB2F843ACDA8"));
  EXPECT_EQ(signature_of(Algorithm::ES256, "test"),
            from_hex("F1ABB023518351CD71D881567B1EA663ED3EFCF6C5132B354F28D3B0B7D38367"
                     "019F4113742A2B14BD25926B49C649155F267E60D3814B4C0CC84250E46F0083"));
  // Not from the RFC: the first candidate for this message's nonce is not below the order.
  EXPECT_EQ(signature_of(Algorithm::ES256, "wv[vnX"),
            from_hex("EFD9073B652E76DA1B5A019C0E4A2E3FA529B035A6ABB91EF67F0ED7A1F21234"
                     "3DB4706C9D9F4A4FE13BB5E08EF0FAB53A57DBAB2061C83A35FA411C68D2BA33"));
}

TEST(DeterministicEcdsa, P384) {
  EXPECT_EQ(signature_of(Algorithm::ES384, "sample"),
            from_hex("94EDBB92A5ECB8AAD4736E56C691916B3F88140666CE9FA73D64C4EA95AD133C"
                     "81A648152E44ACF96E36DD1E80FABE4699EF4AEB15F178CEA1FE40DB2603138F"
                     "130E740A19624526203B6351D0A3A94FA329C145786E679E7B82C71A38628AC8"));
  EXPECT_EQ(signature_of(Algorithm::ES384, "test"),
            from_hex("8203B63D3C853E8D77227FB377BCF7B7B772E97892A80F36AB775D509D7A5FEB"
                     "0542A7F0812998DA8F1DD3CA3CF023DBDDD0760448D42D8A43AF45AF836FCE4D"
                     "E8BE06B485E9B61B827C2F13173923E06A739F040649A667BF3B828246BAA5A5"));
}

}  // namespace
}  // namespace tokenseal
