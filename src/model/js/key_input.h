// The key argument.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "module/host_call.h"
#include "support/secret_bytes.h"

namespace tokenseal {

// A failure to release the reference is thrown into JavaScript, since nobody is left to tell.
struct ReleaseKeyArray {
  napi_env env = nullptr;
  void operator()(napi_ref array) const noexcept;
};

struct KeyInput {
  // Always a copy: later JavaScript can write to the caller's array, resize it or detach it.
  SecretBytes bytes;
  // Keeps that array from being collected while a task that was given it is under way.
  std::unique_ptr<std::remove_pointer_t<napi_ref>, ReleaseKeyArray> array;
};

enum class CallForm : std::uint8_t { Synchronous, Asynchronous };

// The UTF-8 of a string or the bytes that a Uint8Array views. All else fails with InvalidArg, and
// so does an array whose buffer is detached.
Result<KeyInput> read_key_input(napi_env env, napi_value value, CallForm form);

}  // namespace tokenseal
