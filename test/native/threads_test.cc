// The cores as a pool runs them: on several threads at once, and on small stacks.
#include <gtest/gtest.h>
#include <openssl/err.h>
#include <pthread.h>

#include <latch>
#include <thread>
#include <vector>

#include "operations/keys/der_elements.h"
#include "operations/token/json_reader.h"
#include "test_keys.h"

namespace tokenseal {
namespace {

// Puts signing and verifying under the conditions of a thread pool: eight threads that start
// together, then one thread with a 128 KiB stack and deeply nested input. Both tests share this
// round over all algorithms, which accepts a good token, refuses one whose signature has its first
// eight characters overwritten, and expects an empty OpenSSL error queue after that. The queue
// belongs to the thread, so each thread checks its own.
void use_every_algorithm() {
  for (size_t index = 0; index < ALGORITHM_COUNT; ++index) {
    const auto algorithm = static_cast<Algorithm>(index);
    std::string token = sign_with(algorithm, private_key(algorithm)).value();
    EXPECT_TRUE(verify_with(algorithm, public_key(algorithm), token)) << index;
    token.replace(token.rfind('.') + 1, 8, "AAAAAAAA");
    EXPECT_FALSE(verify_with(algorithm, public_key(algorithm), token)) << index;
    EXPECT_EQ(ERR_peek_error(), 0U) << index;
  }
}

// In a process of its own, so that the threads also race for the first use of the primitives.
TEST(ThreadsDeathTest, CoresRunSideBySide) {
  const auto race = [] {
    constexpr int THREADS = 8;
    std::latch start(THREADS);
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; ++i) {
      threads.emplace_back([&] {
        // No thread goes on before all eight have arrived, which makes their first uses coincide.
        start.arrive_and_wait();
        for (int round = 0; round < 5; ++round) use_every_algorithm();
      });
    }
    for (std::thread& thread : threads) thread.join();
    // Failed expectations in the child reach the parent only through this exit code. The joins
    // come first, so that every thread's failures are recorded by now.
    std::exit(testing::Test::HasFailure() ? 1 : 0);
  };
  EXPECT_EXIT(race(), testing::ExitedWithCode(0), "");
}

std::string repeat(std::string_view text, size_t count) {
  std::string repeated;
  while (count-- > 0) repeated += text;
  return repeated;
}

// NULL inside `depth` constructed elements.
std::string nested_der(char identifier, size_t depth) {
  // The length is explicit because the literal holds a zero byte, at which it would otherwise end.
  std::string der("\x05\x00", 2);
  while (depth-- > 0) {
    const size_t size = der.size();
    // 0x82 announces two length bytes, high byte first. They are used for small sizes too, so each
    // layer adds exactly four bytes: the first gives 30 82 00 02 05 00. 5000 layers make 20002
    // bytes, which two length bytes can still express.
    der.insert(0, {identifier, '\x82', static_cast<char>(size >> 8), static_cast<char>(size)});
  }
  return der;
}

void* use_deepest_input(void* /*unused*/) {
  const std::string deepest_der = nested_der('\x30', MAX_DER_DEPTH) + nested_der('\xA0', 5000);
  // The public key stands behind both nests, so the verification below also shows that the search
  // gets past them.
  const std::string key = pem("CERTIFICATE", deepest_der + key_der(Algorithm::RS256, "public"));
  // The object around `deep` takes up one level itself.
  constexpr size_t INNER = MAX_JSON_DEPTH - 1;
  for (const std::string& deep : {repeat("[", INNER) + repeat("]", INNER),
                                  repeat(R"({"a":)", INNER) + "1.5" + repeat("}", INNER)}) {
    const ClaimsMap claims = JsonReader(fill_in(R"({"a":{}})", deep)).read_map().value();
    const auto token = sign_with(Algorithm::PS256, private_key(Algorithm::PS256), claims);
    EXPECT_TRUE(verify_with(Algorithm::PS256, key, token.value()));
  }
  use_every_algorithm();
  return nullptr;
}

TEST(Threads, TheDeepestInputFitsMuslsDefaultStack) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // An overflow of this stack would crash the whole test program rather than fail an expectation.
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 128 * 1024), 0);
  pthread_t thread{};
  ASSERT_EQ(pthread_create(&thread, &attributes, use_deepest_input, nullptr), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

}  // namespace
}  // namespace tokenseal
