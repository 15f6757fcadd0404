// Compact JSON text. Each writer appends to the caller's buffer and cannot fail.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "model/json_value.h"

namespace tokenseal {

void write_json_value(std::string& buffer, const JsonValue& value);
void write_json_object(std::string& buffer, const JsonObject& object);
void write_json_string(std::string& buffer, std::string_view text);

// Writes `items` between the two `brackets`, each with `write_item(buffer, item)`.
template <typename Items, typename WriteItem>
void write_json_list(std::string& buffer, std::string_view brackets, const Items& items,
                     WriteItem write_item) {
  buffer += brackets.front();
  for (bool first = true; const auto& item : items) {
    if (!std::exchange(first, false)) buffer += ',';
    write_item(buffer, item);
  }
  buffer += brackets.back();
}

// The shortest text that reads back as the finite `number`, and as a float: "1.0", "1e+16".
std::string format_json_float(double number);

}  // namespace tokenseal
