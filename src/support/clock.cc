#include "support/clock.h"

#include <chrono>

namespace tokenseal {

Result<std::uint64_t> current_unix_seconds() {
  const auto elapsed = std::chrono::system_clock::now().time_since_epoch();
  const auto seconds = std::chrono::floor<std::chrono::seconds>(elapsed).count();
  if (seconds < 0) return fail(Status::GenericFailure, "The system clock is set before 1970");
  return static_cast<std::uint64_t>(seconds);
}

}  // namespace tokenseal
