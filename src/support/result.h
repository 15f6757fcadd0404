// Errors are values: whatever can fail returns a Result, and TRY passes a failure up.
#pragma once

#include <expected>
#include <new>
#include <string_view>
#include <utility>

#include "support/error.h"
#include "support/text.h"

namespace tokenseal {

template <typename T>
struct [[nodiscard]] Result : std::expected<T, Error> {
  using std::expected<T, Error>::expected;
};

// Converts to any Result.
using Failure = std::unexpected<Error>;

// Evaluates to the value of a Result, or returns its error from the enclosing function.
// Use it at most once in a statement, so that the order of the steps is the order of the lines.
#define TRY(...)                                             \
  ({                                                         \
    auto tried = (__VA_ARGS__);                              \
    if (!tried.has_value()) [[unlikely]] {                   \
      return ::tokenseal::Failure(std::move(tried).error()); \
    }                                                        \
    *std::move(tried);                                       \
  })

// A failure whose reason is `pattern`, filled in as by `fill_in`. Kept out of line so that the
// frames of recursive callers stay small.
template <typename... Values>
[[gnu::cold, gnu::noinline]] Failure fail(Status status, std::string_view pattern,
                                          const Values&... values) {
  return Failure(Error{.reason = fill_in(pattern, values...), .status = status});
}

// A failure of the token work. Where the fault is an argument's, the caller says so `with_status`.
template <typename... Values>
Failure codec_error(std::string_view pattern, const Values&... values) {
  return fail(Status::GenericFailure, pattern, values...);
}

template <typename T>
Result<T> with_status(Status status, Result<T> result) {
  if (!result) result.error().status = status;
  return result;
}

// Runs `step` and turns an exception into an error. All work for the host goes through here.
// Both reasons fit inside a std::string itself, so reporting them allocates nothing.
template <typename Step>
auto without_exceptions(Step step) noexcept -> decltype(step()) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
    return Failure(Error{.reason = "Out of memory"});
  } catch (...) {
    return Failure(Error{.reason = "Internal error"});
  }
}

}  // namespace tokenseal
