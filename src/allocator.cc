#include "allocator.h"

#ifdef TOKENSEAL_SYSTEM_ALLOCATOR

// A sanitizer sees only what comes from the C library's heap.
void tokenseal::start_allocator() {}

#else

#include <mimalloc.h>

#include <cstddef>
#include <new>

#include "crypto/crypto_heap.h"

namespace {

void* or_bad_alloc(void* block) {
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

// The version script keeps these local, and the C++ library is linked in, so they never meet the
// host's. Its array and nothrow forms call them. mimalloc's own operators would end the process
// instead of throwing.
void* operator new(size_t size) { return or_bad_alloc(mi_malloc(size)); }
void* operator new(size_t size, std::align_val_t alignment) {
  return or_bad_alloc(mi_malloc_aligned(size, static_cast<size_t>(alignment)));
}
void operator delete(void* block) noexcept { mi_free(block); }
void operator delete(void* block, size_t /*size*/) noexcept { mi_free(block); }
void operator delete(void* block, std::align_val_t /*alignment*/) noexcept { mi_free(block); }

void tokenseal::start_allocator() {
  mi_process_init();
  set_crypto_heap(mi_malloc, mi_realloc, mi_free);
}

#endif
