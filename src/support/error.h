// The one error type of the module, and its statuses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tokenseal {

// Node-API's status codes. Only those that the module raises itself are named here; the others
// arrive through `status_from_code`.
enum class Status : std::uint16_t {
  InvalidArg = 1,
  GenericFailure = 9,
  Cancelled = 11,
  Unknown = 1024,
};

// Keeps a code that has a name, and makes `Unknown` of any other.
Status status_from_code(unsigned code);

// The static text that JavaScript sees as an error's `code`.
const char* status_name(Status status);

// A JavaScript value that travels with an error. Only module/ can make one or look inside.
class CarriedValue;

struct Error {
  std::string reason;
  std::shared_ptr<const Error> cause = nullptr;
  std::shared_ptr<const CarriedValue> carried = nullptr;
  Status status = Status::GenericFailure;
};

// "Status, reason", or the status alone: for messages that embed another error.
std::string error_text(const Error& error);

}  // namespace tokenseal
