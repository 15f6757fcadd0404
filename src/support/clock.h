#pragma once

#include <cstdint>

#include "support/result.h"

namespace tokenseal {

// Whole seconds since the Unix epoch by the real-time clock. Fails if that is set before 1970.
Result<std::uint64_t> current_unix_seconds();

}  // namespace tokenseal
