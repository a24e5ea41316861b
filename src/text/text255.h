#pragma once
// A Windows-1251 text of at most 255 bytes, laid out as the database files lay out their texts:
// one length byte followed by the bytes. Fixed capacity, so decoding a record allocates nothing.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace abonix {

class Text255 {
 public:
  static constexpr std::size_t kCapacity = 255;

  Text255() { raw_[0] = 0; }
  // Anything longer than 255 bytes is cut to its first 255.
  explicit Text255(std::string_view bytes) { Assign(bytes); }
  Text255(const Text255& other) { std::memcpy(raw_, other.raw_, other.size() + 1u); }
  Text255& operator=(const Text255& other) {
    if (this != &other) std::memmove(raw_, other.raw_, other.size() + 1u);
    return *this;
  }

  std::size_t size() const { return raw_[0]; }
  bool empty() const { return raw_[0] == 0; }
  const char* data() const { return reinterpret_cast<const char*>(raw_ + 1); }
  char* data() { return reinterpret_cast<char*>(raw_ + 1); }
  // Byte i (from 0) as the unsigned code the comparisons use.
  std::uint8_t operator[](std::size_t i) const { return raw_[1 + i]; }
  std::uint8_t& operator[](std::size_t i) { return raw_[1 + i]; }
  std::string_view view() const { return {data(), size()}; }
  std::string str() const { return std::string(view()); }

  // The length byte followed by the bytes, as a file stores the text (1 + size() bytes).
  const std::uint8_t* raw() const { return raw_; }
  // Writable 256-byte image for decoders that fill the length byte and bytes themselves.
  std::uint8_t* raw_buffer() { return raw_; }

  void clear() { raw_[0] = 0; }
  void assign(const void* bytes, std::size_t n) {
    n = std::min(n, kCapacity);
    std::memmove(raw_ + 1, bytes, n);
    raw_[0] = static_cast<std::uint8_t>(n);
  }
  // An empty view may carry no pointer at all, which memmove must never see.
  void Assign(std::string_view bytes) {
    if (bytes.empty())
      clear();
    else
      assign(bytes.data(), bytes.size());
  }
  // Appends as much as fits; the rest is cut.
  void append(const void* bytes, std::size_t n) {
    n = std::min(n, kCapacity - size());
    std::memmove(raw_ + 1 + size(), bytes, n);
    raw_[0] = static_cast<std::uint8_t>(size() + n);
  }
  void append(std::string_view bytes) {
    if (!bytes.empty()) append(bytes.data(), bytes.size());
  }
  void push_back(char c) {
    if (size() < kCapacity) {
      raw_[1 + size()] = static_cast<std::uint8_t>(c);
      ++raw_[0];
    }
  }
  // Shortens the text to n bytes (n > size() leaves it as it is).
  void truncate(std::size_t n) {
    if (n < size()) raw_[0] = static_cast<std::uint8_t>(n);
  }
  // Removes count bytes starting at pos (from 0).
  void erase(std::size_t pos, std::size_t count) {
    if (pos >= size()) return;
    count = std::min(count, size() - pos);
    std::memmove(raw_ + 1 + pos, raw_ + 1 + pos + count, size() - pos - count);
    raw_[0] = static_cast<std::uint8_t>(size() - count);
  }
  // Inserts one byte before position pos (from 0); the last byte falls off a full text.
  void insert(std::size_t pos, char c) {
    pos = std::min(pos, size());
    std::size_t keep = std::min(size(), kCapacity - 1);
    if (pos > keep) return;
    std::memmove(raw_ + 2 + pos, raw_ + 1 + pos, keep - pos);
    raw_[1 + pos] = static_cast<std::uint8_t>(c);
    raw_[0] = static_cast<std::uint8_t>(keep + 1);
  }

  // Byte order: unsigned codes from the first byte on; a text that begins another is the smaller.
  friend bool operator==(const Text255& a, const Text255& b) { return a.view() == b.view(); }
  friend std::strong_ordering operator<=>(const Text255& a, const Text255& b) {
    return CompareBytes(a.view(), b.view());
  }
  static std::strong_ordering CompareBytes(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    if (n != 0) {
      const int c = std::memcmp(a.data(), b.data(), n);  // memcmp compares unsigned bytes
      if (c != 0) return c < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    return a.size() <=> b.size();
  }

 private:
  std::uint8_t raw_[kCapacity + 1];
};

}  // namespace abonix
