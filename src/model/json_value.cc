/*
 * Keeps the members of a JSON object in a vector and finds them by name. Small objects are
 * searched linearly; larger ones get a map from name to position, built on first need and then
 * kept in step with the vector.
 */
#include "model/json_value.h"

#include <utility>

namespace tokenseal {
namespace {

constexpr size_t MOST_MEMBERS_WITHOUT_INDEX = 16;

}  // namespace

// Defaulted here because JsonMember is still incomplete where the class is declared.
JsonObject::JsonObject() = default;
JsonObject::JsonObject(JsonObject&&) noexcept = default;
JsonObject& JsonObject::operator=(JsonObject&&) noexcept = default;
JsonObject::~JsonObject() = default;

void JsonObject::reserve(size_t count) { members_.reserve(count); }

std::span<const JsonMember> JsonObject::members() const { return members_; }

void JsonObject::insert(std::string_view name, JsonValue&& value) {
  if (const auto position = position_of(name)) {
    members_[*position].value = std::move(value);
    replaced_ = true;
    return;
  }
  members_.emplace_back(name, std::move(value));

  if (members_.size() <= MOST_MEMBERS_WITHOUT_INDEX) return;
  if (!index_) index_ = std::make_unique<Index>();
  // Catches up from the index's own size: the 17th member adds positions 0 to 16, and each later
  // one just its own.
  for (size_t position = index_->size(); position < members_.size(); ++position) {
    index_->emplace(members_[position].name, position);
  }
}

std::optional<size_t> JsonObject::position_of(std::string_view name) const {
  if (index_) {
    const auto found = index_->find(name);
    return found == index_->end() ? std::nullopt : std::optional(found->second);
  }
  for (size_t position = 0; position < members_.size(); ++position) {
    if (members_[position].name == name) return position;
  }
  return std::nullopt;
}

}  // namespace tokenseal
