#include "crypto/crypto_heap.h"

#include "crypto/libcrypto.h"

namespace tokenseal {

void set_crypto_heap(void* (*allocate)(size_t), void* (*reallocate)(void*, size_t),
                     void (*release)(void*)) {
  // libcrypto's hooks take a source position, and nothing that could carry these.
  static const auto ALLOCATE = allocate;
  static const auto REALLOCATE = reallocate;
  static const auto RELEASE = release;
  CRYPTO_set_mem_functions(
      [](size_t size, const char*, int) { return ALLOCATE(size); },
      [](void* block, size_t size, const char*, int) { return REALLOCATE(block, size); },
      [](void* block, const char*, int) { RELEASE(block); });
}

}  // namespace tokenseal
