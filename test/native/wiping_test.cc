// Looks into every block that the module or libcrypto releases, for pieces of a secret.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "crypto/crypto_heap.h"
#include "crypto/signatures.h"
#include "operations/keys/key_selection.h"
#include "operations/token/segments.h"
#include "test_keys.h"

namespace {

// Replaces the global new and delete and libcrypto's heap functions, so that released blocks are
// searched for pieces of a secret, then wiped and freed. count_leaks cuts the secrets into pieces,
// publishes them through watched_pieces while the work runs, and returns how many blocks had a
// hit. The first test shows that the search does find things in both heaps; the others expect
// none. The shared state is plain globals, so the work has to stay on one thread.
constexpr size_t PIECE_SIZE = 16;

const std::vector<std::string>* watched_pieces = nullptr;
int leaks = 0;

[[gnu::noinline]] void inspect_and_free(void* block) {
  if (block == nullptr) return;
  // The usable size can exceed the size asked for, so the slack at the end is searched and wiped
  // too.
  const std::string_view bytes(static_cast<char*>(block), malloc_usable_size(block));
  const auto is_inside = [&](const std::string& piece) { return bytes.contains(piece); };
  // A block counts once, however many pieces it holds.
  if (watched_pieces != nullptr && std::ranges::any_of(*watched_pieces, is_inside)) ++leaks;
  // Or the test's own copies would turn up in the next owner's block.
  explicit_bzero(block, bytes.size());
  std::free(block);
}

// Stands in for realloc, which could release the old block itself, unseen. The smaller of the two
// sizes is copied, so shrinking does not write past the new block; a null block makes this a plain
// allocation.
void* move_block(void* block, size_t size) {
  void* moved = std::malloc(size);
  if (block != nullptr) std::memcpy(moved, block, std::min(size, malloc_usable_size(block)));
  inspect_and_free(block);
  return moved;
}

// The comma expression is there for its call, which installs the hooks during static
// initialization, before any test runs. libcrypto accepts new memory functions only until its
// first allocation.
const bool IS_HOOKED =
    (tokenseal::set_crypto_heap(std::malloc, move_block, inspect_and_free), true);

}  // namespace

// Has to use malloc, because the matching deletes end in std::free.
void* operator new(size_t size) { return std::malloc(size); }
void operator delete(void* block) noexcept { inspect_and_free(block); }
void operator delete(void* block, size_t /*size*/) noexcept { inspect_and_free(block); }

namespace tokenseal {
namespace {

// How many blocks that `work` releases hold a piece of a secret, as bytes or as a big number.
int count_leaks(std::initializer_list<std::string_view> secrets, auto work) {
  std::vector<std::string> pieces;
  for (const std::string_view secret : secrets) {
    // Only whole pieces are watched: 40 bytes give two, and the last 8 go unsearched. Any run of
    // 31 bytes of those first 32 or more is certain to contain a whole piece.
    for (size_t start = 0; start + PIECE_SIZE <= secret.size(); start += PIECE_SIZE) {
      const std::string_view piece = secret.substr(start, PIECE_SIZE);
      pieces.emplace_back(piece);
      // On a little-endian machine a big number lies in memory with its lowest byte first, the
      // reverse of its DER form.
      pieces.emplace_back(piece.rbegin(), piece.rend());
    }
  }
  leaks = 0;
  watched_pieces = &pieces;
  work();
  // Must come before `pieces` is destroyed, or the release of its own strings would count as
  // leaks.
  watched_pieces = nullptr;
  return leaks;
}

// What the private key's DER holds beyond the public key's.
std::string secret_part(Algorithm algorithm) {
  const std::string der = key_der(algorithm, "private");
  // The EC cases cut out a fixed length, 32 bytes for two pieces or 48 for three, while the others
  // run to the end of the DER.
  if (algorithm == Algorithm::ES256) return der.substr(36, 32);
  if (algorithm == Algorithm::ES384) return der.substr(35, 48);
  return der.substr(algorithm == Algorithm::EdDSA ? 16 : 190);
}

TEST(Wiping, TheInspectionSeesBothHeaps) {
  const std::string secret = secret_part(Algorithm::ES256);
  // The joined string is a temporary with the secret in a single block, hence exactly one hit.
  EXPECT_EQ(count_leaks({secret}, [&] { join_segments(secret, ""); }), 1);
  // libcrypto wipes no public number, such as this modulus.
  const std::string der = key_der(Algorithm::RS256, "public");
  const std::string key = private_key(Algorithm::RS256);
  const auto decoded = decode_signing_key(Algorithm::RS256, key);
  const auto signer = create_signer(Algorithm::RS256, decoded.value());
  EXPECT_GT(count_leaks({der}, [&] { EXPECT_TRUE(signer.value()->sign_message("")); }), 0);
}

TEST(Wiping, NoCopyOfAKeyIsLeftOnAnyPath) {
  for (const auto owner :
       {Algorithm::ES256, Algorithm::ES384, Algorithm::RS256, Algorithm::EdDSA}) {
    const std::string key = private_key(owner);
    const std::string body = key.substr(key.find('\n') + 1, key.size() - 55);
    // '!' is outside the base64 alphabet. It comes last, so the whole key precedes the error.
    const std::string bad_base64 = pem("PRIVATE KEY", "").insert(28, body + "!!!!");
    const std::string bad_der = pem("PRIVATE KEY", key_der(owner, "private") + "\x30");
    // A complete INTEGER after the key, unlike the lone tag byte of `bad_der`.
    const std::string trailing = pem("PRIVATE KEY", key_der(owner, "private") + "\x02\x01\x01");
    const auto use_in_every_way = [&] {
      for (size_t index = 0; index < ALGORITHM_COUNT; ++index) {
        const auto algorithm = static_cast<Algorithm>(index);
        for (const std::string* text : {&key, &bad_base64, &bad_der, &trailing}) {
          // Where signing fails, an empty token goes on to verification, so that path is handed
          // the key as well. The results do not matter here, only what is released.
          std::ignore = verify_with(algorithm, *text, sign_with(algorithm, *text).value_or(""));
        }
      }
    };
    // The base64 text is watched too, as it gives the key away just as well as the bytes do.
    EXPECT_EQ(count_leaks({secret_part(owner), body}, use_in_every_way), 0) << key;
  }
}

TEST(Wiping, NoCopyOfANonceIsLeft) {
  // RFC 6979, appendix A.2.5.
  const auto nonce = from_hex("A6E3C57DD01ABE90086538398355DD4C3B17AA873382B0F24D6129493D8AAD60");
  const KeyMaterial key{KeyFamily::Ec, SecretBytes(key_der(Algorithm::ES256, "private"))};
  const auto sign = [&] {
    // The nonce is derived from key and message, so it is known in advance for "sample" alone;
    // with another message the search would prove nothing.
    EXPECT_TRUE(create_signer(Algorithm::ES256, key).value()->sign_message("sample"));
  };
  EXPECT_EQ(count_leaks({nonce}, sign), 0);
}

TEST(Wiping, NoCopyOfTheRightMacIsLeftByAForgedToken) {
  const std::string_view secret = "a secret that is shorter than a block";
  const std::string token = sign_with(Algorithm::HS256, secret).value();
  const TokenSegments segments = split_token(token).value();
  // 43 base64url characters decode to 32 bytes, the length of a real HS256 MAC, so the forgery is
  // not wrong by its length.
  const std::string forged = join_segments(segments.signing_input, std::string(43, 'A'));
  const auto verify = [&] { EXPECT_FALSE(verify_with(Algorithm::HS256, secret, forged)); };
  EXPECT_EQ(count_leaks({secret, base64url_decode(segments.signature).value()}, verify), 0);
}

}  // namespace
}  // namespace tokenseal
