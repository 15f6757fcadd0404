// The validation options as the caller gave them. Their defaults are the verification core's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/algorithm.h"
#include "model/json_value.h"

namespace tokenseal {

// An absent list is not an empty one, and an absent boolean is neither true nor false.
struct Validation {
  std::optional<StringList> aud;
  std::optional<StringList> requiredSpecClaims;
  std::optional<JsonNumber> leeway;
  std::optional<bool> validateExp;
  std::optional<bool> validateNbf;
  std::optional<std::string> sub;
  std::optional<std::vector<Algorithm>> algorithms;
  std::optional<StringList> iss;
  std::optional<bool> validateSignature;
};

}  // namespace tokenseal
