// mimalloc serves every allocation of the module. The host's own heap is not touched.
#pragma once

namespace tokenseal {

// Must run before anything allocates.
void start_allocator();

}  // namespace tokenseal
