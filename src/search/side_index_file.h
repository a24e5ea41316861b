#pragma once
// The side index file as it lies on disk, shared by its writer and its reader.
//
// Layout (little-endian): a 128-byte header; the database's path; then, from an 8-byte boundary,
// key_count + 1 entries of four 32-bit numbers (where the key's text and runs begin, and how many
// records and runs the keys before it hold; the last entry closes the lists); the key texts one
// after the other; the runs of every key in file order, each as four unsigned LEB128 numbers (its
// distance from the end of the key's run before, its bytes, the records between them, its
// records). The header ends with a hash of everything after it and a hash of itself.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "search/side_index.h"

namespace abonix::side_index_file {

static_assert(std::endian::native == std::endian::little, "the index is written as it lies");

inline constexpr char kMagic[8] = {'A', 'B', 'X', 'S', 'I', 'D', 'X', '\n'};
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::uint8_t kFlagRefused = 1;
inline constexpr std::uint64_t kDatabaseHeaderBytes = 256;

struct FileHeader {
  char magic[8];
  std::uint16_t version;
  std::uint8_t format;
  std::uint8_t flags;
  std::uint32_t key_count;
  std::uint64_t db_size;
  std::int64_t mtime_ns;
  std::int64_t ctime_ns;
  std::uint64_t inode;
  std::uint64_t header_hash;
  std::uint64_t record_count;
  std::uint64_t path_bytes;
  std::uint64_t entries_at;
  std::uint64_t texts_at;
  std::uint64_t texts_bytes;
  std::uint64_t runs_at;
  std::uint64_t runs_bytes;
  std::uint64_t content_hash;  // of every byte after the header
  std::uint64_t header_check;  // of the header's bytes before this field
};
static_assert(sizeof(FileHeader) == 128);

}  // namespace abonix::side_index_file

namespace abonix {

struct SideIndex::Entry {
  std::uint32_t text_at;
  std::uint32_t runs_at;
  std::uint32_t records_before;
  std::uint32_t runs_before;
};
static_assert(sizeof(SideIndex::Entry) == 16);

}  // namespace abonix

namespace abonix::side_index_file {

// A fast 64-bit hash of a known number of bytes, eight bytes a step; it tells damage, not
// malice. The bytes may come in pieces of any size.
class Hash64Stream {
 public:
  explicit Hash64Stream(std::uint64_t total) : h_(0x27D4EB2F165667C5ull ^ (total * k1)) {}

  void Add(const std::uint8_t* p, std::size_t n) {
    if (carried_ > 0) {
      const std::size_t take = std::min(n, 8 - carried_);
      std::memcpy(carry_ + carried_, p, take);
      carried_ += take;
      p += take;
      n -= take;
      if (carried_ < 8) return;
      h_ = Step(h_, Word(carry_));
      carried_ = 0;
    }
    std::uint64_t h = h_;  // in a register: the bytes read might be the state, for all we know
    for (; n >= 8; p += 8, n -= 8) h = Step(h, Word(p));
    h_ = h;
    std::memcpy(carry_, p, n);
    carried_ = n;
  }

  std::uint64_t Finish() const {
    std::uint8_t last[8] = {};
    std::memcpy(last, carry_, carried_);
    std::uint64_t h = Step(h_, Word(last));
    h ^= h >> 33;
    h *= k2;
    return h ^ (h >> 29);
  }

 private:
  static constexpr std::uint64_t k1 = 0x9E3779B185EBCA87ull, k2 = 0xC2B2AE3D27D4EB4Full;
  static std::uint64_t Word(const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  }
  static std::uint64_t Step(std::uint64_t h, std::uint64_t w) {
    return std::rotl(h ^ (w * k2), 31) * k1;
  }
  std::uint64_t h_;
  std::uint8_t carry_[8] = {};
  std::size_t carried_ = 0;
};

inline std::uint64_t Hash64(const std::uint8_t* p, std::size_t n) {
  Hash64Stream hash(n);
  hash.Add(p, n);
  return hash.Finish();
}

// Longest LEB128 form of a 64-bit number.
inline constexpr std::size_t kLongestVarint = 10;

// Writes v at out; gives the byte after it.
inline std::uint8_t* PutVarint(std::uint8_t* out, std::uint64_t v) {
  while (v >= 0x80) {
    *out++ = static_cast<std::uint8_t>((v & 0x7F) | 0x80);
    v >>= 7;
  }
  *out++ = static_cast<std::uint8_t>(v);
  return out;
}

inline bool GetVarint(const std::uint8_t*& p, const std::uint8_t* end, std::uint64_t& v) {
  v = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (p == end) return false;
    const std::uint8_t b = *p++;
    v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return true;
  }
  return false;
}

}  // namespace abonix::side_index_file
