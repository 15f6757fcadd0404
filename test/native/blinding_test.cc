// Blinding does not show in a signature, only in the random bytes that making it takes.
#define OPENSSL_SUPPRESS_DEPRECATED

#include <gtest/gtest.h>
#include <openssl/rand.h>

#include "test_keys.h"

namespace tokenseal {
namespace {

TEST(Rsa, EverySignatureIsBlindedAnew) {
  const std::string key = private_key(Algorithm::RS256);
  const std::string token = sign_with(Algorithm::RS256, key).value();

  static int drawn = 0;
  RAND_METHOD counting = *RAND_OpenSSL();
  counting.bytes = [](unsigned char* out, int count) {
    drawn += count;
    return RAND_OpenSSL()->bytes(out, count);
  };
  RAND_set_rand_method(&counting);
  EXPECT_EQ(sign_with(Algorithm::RS256, key).value_or(""), token);
  RAND_set_rand_method(RAND_OpenSSL());
  EXPECT_GE(drawn, 128);
}

}  // namespace
}  // namespace tokenseal
