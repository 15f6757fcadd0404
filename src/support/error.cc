#include "support/error.h"

#include <array>
#include <utility>

namespace tokenseal {
namespace {

constexpr std::array STATUS_NAMES = {
    "Ok",
    "InvalidArg",
    "ObjectExpected",
    "StringExpected",
    "NameExpected",
    "FunctionExpected",
    "NumberExpected",
    "BooleanExpected",
    "ArrayExpected",
    "GenericFailure",
    "PendingException",
    "Cancelled",
    "EscapeCalledTwice",
    "HandleScopeMismatch",
    "CallbackScopeMismatch",
    "QueueFull",
    "Closing",
    "BigintExpected",
    "DateExpected",
    "ArrayBufferExpected",
    "DetachableArraybufferExpected",
    "WouldDeadlock",
    "NoExternalBuffersAllowed",
};

}  // namespace

Status status_from_code(unsigned code) {
  return code < STATUS_NAMES.size() ? static_cast<Status>(code) : Status::Unknown;
}

const char* status_name(Status status) {
  const auto code = std::to_underlying(status);
  return code < STATUS_NAMES.size() ? STATUS_NAMES[code] : "Unknown";
}

std::string error_text(const Error& error) {
  const std::string name = status_name(error.status);
  return error.reason.empty() ? name : name + ", " + error.reason;
}

}  // namespace tokenseal
