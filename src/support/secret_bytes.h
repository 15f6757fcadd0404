// The home of every secret: keys, their decodings, nonces and computed MACs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace tokenseal {

// A byte string that never grows, is never copied by accident, and whose whole storage is
// overwritten with zeros before it is released. Views of it survive a move.
class SecretBytes {
 public:
  SecretBytes() = default;
  explicit SecretBytes(size_t size) : bytes_(size) {}
  explicit SecretBytes(std::string_view bytes) : SecretBytes(bytes.size()) {
    std::ranges::copy(bytes, data());
  }

  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;
  SecretBytes(SecretBytes&&) noexcept = default;
  SecretBytes& operator=(SecretBytes&&) noexcept = default;
  ~SecretBytes() = default;

  char* data() { return bytes_.data(); }
  size_t size() const { return bytes_.size(); }
  std::span<char> span() { return bytes_; }
  std::string_view view() const { return {bytes_.data(), bytes_.size()}; }

  // Keeps the first `size` bytes.
  void truncate(size_t size) { bytes_.resize(std::min(size, bytes_.size())); }

 private:
  template <typename T>
  struct WipingAllocator {
    using value_type = T;
    T* allocate(size_t count) { return std::allocator<T>().allocate(count); }
    void deallocate(T* storage, size_t count) {
      explicit_bzero(storage, count * sizeof(T));
      std::allocator<T>().deallocate(storage, count);
    }
    bool operator==(const WipingAllocator&) const = default;
  };

  std::vector<char, WipingAllocator<char>> bytes_;
};

}  // namespace tokenseal
