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

void* aligned(size_t size, std::align_val_t alignment) {
  return mi_malloc_aligned(size, static_cast<size_t>(alignment));
}

}  // namespace

// Every form is defined, and the version script keeps them local. One that was left out would be
// bound to the host's at load time, and a block would be released to the wrong heap. mimalloc's own
// operators will not do: they end the process instead of throwing.
// NOLINTBEGIN(readability-named-parameter)
using std::align_val_t;
using std::nothrow_t;

void* operator new(size_t size) { return or_bad_alloc(mi_malloc(size)); }
void* operator new[](size_t size) { return or_bad_alloc(mi_malloc(size)); }
void* operator new(size_t size, align_val_t to) { return or_bad_alloc(aligned(size, to)); }
void* operator new[](size_t size, align_val_t to) { return or_bad_alloc(aligned(size, to)); }
void* operator new(size_t size, const nothrow_t&) noexcept { return mi_malloc(size); }
void* operator new[](size_t size, const nothrow_t&) noexcept { return mi_malloc(size); }
void* operator new(size_t size, align_val_t to, const nothrow_t&) noexcept {
  return aligned(size, to);
}
void* operator new[](size_t size, align_val_t to, const nothrow_t&) noexcept {
  return aligned(size, to);
}

void operator delete(void* block) noexcept { mi_free(block); }
void operator delete[](void* block) noexcept { mi_free(block); }
void operator delete(void* block, size_t) noexcept { mi_free(block); }
void operator delete[](void* block, size_t) noexcept { mi_free(block); }
void operator delete(void* block, align_val_t) noexcept { mi_free(block); }
void operator delete[](void* block, align_val_t) noexcept { mi_free(block); }
void operator delete(void* block, size_t, align_val_t) noexcept { mi_free(block); }
void operator delete[](void* block, size_t, align_val_t) noexcept { mi_free(block); }
void operator delete(void* block, const nothrow_t&) noexcept { mi_free(block); }
void operator delete[](void* block, const nothrow_t&) noexcept { mi_free(block); }
void operator delete(void* block, align_val_t, const nothrow_t&) noexcept { mi_free(block); }
void operator delete[](void* block, align_val_t, const nothrow_t&) noexcept { mi_free(block); }
// NOLINTEND(readability-named-parameter)

void tokenseal::start_allocator() {
  mi_process_init();
  set_crypto_heap(mi_malloc, mi_realloc, mi_free);
}

#endif
