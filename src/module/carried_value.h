// A strong reference to a thrown JavaScript value, for the error that stands for it.
#pragma once

#include <memory>
#include <thread>

#include "module/host_call.h"

namespace tokenseal {

class CarriedValue {
 public:
  static Result<std::shared_ptr<const CarriedValue>> hold(napi_env env, napi_value value);

  explicit CarriedValue(napi_env env) : env_(env) {}
  CarriedValue(const CarriedValue&) = delete;
  CarriedValue& operator=(const CarriedValue&) = delete;
  ~CarriedValue();

  // The value; null in any environment or thread but the one that it came from.
  Result<napi_value> get(napi_env env) const;

 private:
  bool is_home_thread() const { return thread_ == std::this_thread::get_id(); }

  napi_env env_;
  std::thread::id thread_ = std::this_thread::get_id();
  // Node-API 8 cannot refer to a primitive, so this is an object with the value as its property.
  napi_ref holder_ = nullptr;
};

}  // namespace tokenseal
