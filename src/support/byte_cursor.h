// The one way to walk over untrusted bytes: no operation can leave the range.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tokenseal {

// Byte strings are std::string_view throughout the module. The cursor hands out single bytes
// unsigned, whatever `char` is on the platform. Views live as long as the bytes it was given.
class ByteCursor {
 public:
  explicit ByteCursor(std::string_view bytes) : bytes_(bytes) {}

  bool at_end() const { return position_ == bytes_.size(); }
  size_t position() const { return position_; }
  std::string_view rest() const { return bytes_.substr(position_); }

  // The bytes consumed since an earlier `position()`.
  std::string_view since(size_t start) const { return bytes_.substr(start, position_ - start); }

  std::optional<std::uint8_t> peek() const {
    if (at_end()) return std::nullopt;
    return static_cast<std::uint8_t>(bytes_[position_]);
  }

  std::optional<std::uint8_t> next() {
    const auto byte = peek();
    if (byte) ++position_;
    return byte;
  }

  // Consumes the next byte if it is `byte`.
  bool accept(char byte) {
    const bool found = !at_end() && bytes_[position_] == byte;
    if (found) ++position_;
    return found;
  }

  // Consumes exactly `count` bytes, or nothing if fewer are left.
  std::optional<std::string_view> take(size_t count) {
    if (count > bytes_.size() - position_) return std::nullopt;
    const std::string_view taken(bytes_.data() + position_, count);
    position_ += count;
    return taken;
  }

  // Consumes up to the next `byte`, or to the end.
  std::string_view take_before(char byte) {
    const size_t start = position_;
    position_ = std::min(bytes_.find(byte, start), bytes_.size());
    return since(start);
  }

  template <typename Predicate>
  std::string_view take_while(Predicate matches) {
    const size_t start = position_;
    size_t end = start;
    while (end < bytes_.size() && matches(static_cast<std::uint8_t>(bytes_[end]))) ++end;
    position_ = end;
    return {bytes_.data() + start, end - start};
  }

 private:
  std::string_view bytes_;
  size_t position_ = 0;
};

inline constexpr auto is_digit = [](std::uint8_t byte) { return byte >= '0' && byte <= '9'; };

// Whitespace as JSON and the PEM envelope both know it.
inline constexpr auto is_whitespace = [](std::uint8_t byte) {
  return byte <= ' ' && (byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r');
};

}  // namespace tokenseal
