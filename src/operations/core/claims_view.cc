/*
 * Turns a parsed claims map into five typed slots, each with a state, and leaves the judging of
 * the values to the later checks. `read_claims_view` first refuses repeated names, then sends each
 * member through `visit_claim`, where the type of the slot picks the `parse` overload. A malformed
 * claim is recorded in its state and does not fail the call.
 */
#include "operations/core/claims_view.h"

#include <cmath>

#include "operations/token/json_reader.h"

namespace tokenseal {
namespace {

// Each `parse` stores the claim's value, if it has the right form, and gives the claim's state.

ClaimState parse(const JsonValue& json, std::uint64_t& seconds) {
  constexpr double TWO_TO_THE_64 = 0x1p64;
  const auto* number = json.as<JsonNumber>();
  if (const auto* whole = std::get_if<std::uint64_t>(number)) {
    seconds = *whole;
    return ClaimState::Parsed;
  }
  // `number` is null for a value that is no number. `get_if` accepts that and gives null again, so
  // such a value ends as Malformed.
  const auto* real = std::get_if<double>(number);
  if (real == nullptr || *real < 0 || *real >= TWO_TO_THE_64) return ClaimState::Malformed;
  // Halves go up: 1.5 becomes 2. The range test has to come first, as casting a double of 2^64 or
  // more is undefined.
  seconds = static_cast<std::uint64_t>(std::round(*real));
  return ClaimState::Parsed;
}

ClaimState parse(const JsonValue& json, std::string& text) {
  if (json.is_null()) return ClaimState::Absent;
  const auto* string = json.as<std::string>();
  if (string == nullptr) return ClaimState::Malformed;
  text = *string;
  return ClaimState::Parsed;
}

ClaimState parse(const JsonValue& json, SingleOrSet& texts) {
  const auto* array = json.as<JsonArray>();
  if (array == nullptr) return parse(json, texts.emplace_back());
  for (const JsonValue& element : *array) {
    // Within a list even Absent is a failure: `["a", null]` is Malformed, while a bare null is
    // Absent. An empty list is Parsed, with no texts.
    if (parse(element, texts.emplace_back()) != ClaimState::Parsed) return ClaimState::Malformed;
  }
  return ClaimState::Parsed;
}

Result<void> refuse_repeated_claim(std::string_view payload) {
  JsonReader reader(payload);
  return reader.read_object("a map", UniqueNames(TESTED_CLAIMS), [&](auto) -> Result<void> {
    TRY(reader.read_value());
    return {};
  });
}

}  // namespace

Result<ClaimsView> read_claims_view(std::string_view payload, const ClaimsMap& claims) {
  // The map has merged repeated names. Only the text still shows which they were, and where.
  if (claims.has_replaced_a_value()) TRY(refuse_repeated_claim(payload));
  ClaimsView view;
  for (const JsonMember& member : claims.members()) {
    visit_claim(view, member.name,
                [&](auto& claim) { claim.state = parse(member.value, claim.value); });
  }
  return view;
}

}  // namespace tokenseal
