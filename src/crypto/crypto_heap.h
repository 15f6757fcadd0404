#pragma once

#include <cstddef>

namespace tokenseal {

// Gives libcrypto its heap functions. Call it before any cryptography; libsodium, as it is used
// here, allocates nothing.
void set_crypto_heap(void* (*allocate)(size_t), void* (*reallocate)(void*, size_t),
                     void (*release)(void*));

}  // namespace tokenseal
