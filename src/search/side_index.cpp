// The side index file: built in one pass over an apartment directory, read through a read-only
// mapping.
//
// Layout (little-endian): a 128-byte header; the database's path; then, from an 8-byte boundary,
// key_count + 1 entries of four 32-bit numbers (where the key's text and runs begin, and how many
// records and runs the keys before it hold; the last entry closes the lists); the key texts one
// after the other; the runs of every key in file order, each as four unsigned LEB128 numbers (its
// distance from the end of the key's run before, its bytes, the records between them, its
// records). The header ends with a hash of everything after it and a hash of itself.

#include "search/side_index.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>

#include "catalogue/database_header.h"
#include "search/apartment_records.h"
#include "text/file_io.h"
#include "text/folding.h"
#include "text/io_error.h"
#include "text/primitives.h"

namespace abonix {

static_assert(std::endian::native == std::endian::little, "the index is written as it lies");

namespace {

constexpr char kMagic[8] = {'A', 'B', 'X', 'S', 'I', 'D', 'X', '\n'};
constexpr std::uint16_t kVersion = 1;
constexpr std::uint8_t kFlagRefused = 1;
constexpr std::uint64_t kDatabaseHeaderBytes = 256;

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

// A fast 64-bit hash, eight bytes a step; it tells damage, not malice.
std::uint64_t Hash64(const std::uint8_t* p, std::size_t n) {
  constexpr std::uint64_t k1 = 0x9E3779B185EBCA87ull, k2 = 0xC2B2AE3D27D4EB4Full;
  std::uint64_t h = 0x27D4EB2F165667C5ull ^ (n * k1);
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = std::rotl(h ^ (w * k2), 31) * k1;
  }
  std::uint64_t w = 0;
  std::memcpy(&w, p, n);
  h = std::rotl(h ^ (w * k2), 31) * k1;
  h ^= h >> 33;
  h *= k2;
  return h ^ (h >> 29);
}

void PutVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

bool GetVarint(const std::uint8_t*& p, const std::uint8_t* end, std::uint64_t& v) {
  v = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (p == end) return false;
    const std::uint8_t b = *p++;
    v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return true;
  }
  return false;
}

// Byte order of the key's upper-cased first limit bytes against an upper-cased pattern.
int CompareFolded(std::string_view key, std::string_view pattern,
                  std::size_t limit = std::string_view::npos) {
  const std::size_t kn = std::min(key.size(), limit);
  const std::size_t n = std::min(kn, pattern.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t a = UpperCase1251Char(static_cast<std::uint8_t>(key[i]));
    const std::uint8_t b = static_cast<std::uint8_t>(pattern[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return kn < pattern.size() ? -1 : (kn > pattern.size() ? 1 : 0);
}

std::int64_t Nanoseconds(const struct timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

struct SideIndex::Entry {
  std::uint32_t text_at;
  std::uint32_t runs_at;
  std::uint32_t records_before;
  std::uint32_t runs_before;
};
static_assert(sizeof(SideIndex::Entry) == 16);

DatabaseIdentity IdentityOf(const File& file) {
  struct stat st;
  if (::fstat(file.fd(), &st) != 0) throw IoError(file.path(), errno);
  DatabaseIdentity id;
  id.size = static_cast<std::uint64_t>(st.st_size);
  id.mtime_ns = Nanoseconds(st.st_mtim);
  id.ctime_ns = Nanoseconds(st.st_ctim);
  id.inode = static_cast<std::uint64_t>(st.st_ino);
  std::array<std::uint8_t, kDatabaseHeaderBytes> header{};
  std::size_t got = 0;
  while (got < header.size()) {
    const ssize_t n =
        ::pread(file.fd(), header.data() + got, header.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw IoError(file.path(), errno);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  id.header_hash = Hash64(header.data(), got);
  id.format = got > 10 ? header[10] : 0;
  return id;
}

// --- building ---

namespace {

struct BuiltRun {
  std::uint64_t offset;
  std::uint64_t first_record;
  std::uint32_t key;
  std::uint32_t bytes : 18;    // at most kMaxRunBytes
  std::uint32_t records : 14;  // at most kMaxRunBytes / 11
};
static_assert(kMaxRunBytes < (1u << 18) && kMaxRunBytes / 11 < (1u << 14));

// The keys met so far: each distinct surname text once.
class KeyTable {
 public:
  std::uint32_t IdOf(std::string_view text) {
    if (const auto it = ids_.find(text); it != ids_.end()) return it->second;
    const auto id = static_cast<std::uint32_t>(texts_.size());
    ids_.emplace(std::string(text), id);
    texts_.emplace_back(text);
    return id;
  }
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  // Looked up by the text in place, without a copy.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> ids_;
  std::vector<std::string> texts_;
};

// Writes bytes to path through a temporary file in the same folder renamed over it, so that a
// reader never sees half an index. A cache need not survive a crash: no flush to the disk.
void WriteAtomically(const std::string& path, const std::string& bytes) {
  static std::atomic<unsigned> counter{0};
  const std::string temp =
      path + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
  File file = File::CreateNew(temp, 0600);
  try {
    file.Write(bytes.data(), bytes.size());
    file.Close();
    if (::rename(temp.c_str(), path.c_str()) != 0) throw IoError(path, errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

std::string IndexBytes(const std::string& database_path, const DatabaseIdentity& id,
                       std::uint64_t record_count, std::uint8_t flags,
                       const std::vector<std::string>& texts,
                       const std::vector<std::uint32_t>& order,   // keys in key order
                       const std::vector<BuiltRun>& runs,         // in file order
                       const std::vector<std::uint32_t>& by_key,  // runs grouped by key
                       const std::vector<std::uint32_t>& runs_before) {
  const std::uint32_t key_count = static_cast<std::uint32_t>(order.size());
  std::string texts_pool, runs_pool;
  runs_pool.reserve(runs.size() * 6);
  std::vector<SideIndex::Entry> entries(key_count + 1u);
  std::uint64_t records = 0;
  for (std::uint32_t k = 0; k <= key_count; ++k) {
    SideIndex::Entry& e = entries[k];
    e.text_at = static_cast<std::uint32_t>(texts_pool.size());
    e.runs_at = static_cast<std::uint32_t>(runs_pool.size());
    e.records_before = static_cast<std::uint32_t>(records);
    e.runs_before = runs_before[k];
    if (k == key_count) break;
    texts_pool += texts[order[k]];
    std::uint64_t end = 0, next_record = 0;
    for (std::uint32_t r = runs_before[k]; r < runs_before[k + 1]; ++r) {
      const BuiltRun& run = runs[by_key[r]];
      PutVarint(runs_pool, run.offset - end);
      PutVarint(runs_pool, run.bytes);
      PutVarint(runs_pool, run.first_record - next_record);
      PutVarint(runs_pool, run.records);
      end = run.offset + run.bytes;
      next_record = run.first_record + run.records;
      records += run.records;
    }
  }

  FileHeader h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kVersion;
  h.format = id.format;
  h.flags = flags;
  h.key_count = key_count;
  h.db_size = id.size;
  h.mtime_ns = id.mtime_ns;
  h.ctime_ns = id.ctime_ns;
  h.inode = id.inode;
  h.header_hash = id.header_hash;
  h.record_count = record_count;
  h.path_bytes = database_path.size();
  h.entries_at = (sizeof h + database_path.size() + 7) / 8 * 8;
  h.texts_at = h.entries_at + entries.size() * sizeof(SideIndex::Entry);
  h.texts_bytes = texts_pool.size();
  h.runs_at = h.texts_at + texts_pool.size();
  h.runs_bytes = runs_pool.size();

  std::string out;
  out.reserve(h.runs_at + runs_pool.size());
  out.resize(sizeof h, '\0');
  out += database_path;
  out.resize(h.entries_at, '\0');
  out.append(reinterpret_cast<const char*>(entries.data()),
             entries.size() * sizeof(SideIndex::Entry));
  out += texts_pool;
  out += runs_pool;
  h.content_hash =
      Hash64(reinterpret_cast<const std::uint8_t*>(out.data()) + sizeof h, out.size() - sizeof h);
  h.header_check =
      Hash64(reinterpret_cast<const std::uint8_t*>(&h), offsetof(FileHeader, header_check));
  std::memcpy(out.data(), &h, sizeof h);
  return out;
}

}  // namespace

bool BuildSideIndex(const std::string& database_path, const std::string& index_path,
                    const std::atomic<bool>* cancel) {
  File db = File::OpenRead(database_path);
  const DatabaseIdentity before = IdentityOf(db);
  if (before.format != kFormatApartments && before.format != kFormatApartmentsWin) return false;
  const bool win = before.format == kFormatApartmentsWin;
  std::array<std::uint8_t, 256> dos_to_win;
  for (int c = 0; c < 256; ++c)
    dos_to_win[static_cast<std::size_t>(c)] =
        win ? static_cast<std::uint8_t>(c) : DosToWinChar(static_cast<std::uint8_t>(c));

  KeyTable keys;
  std::vector<BuiltRun> runs;
  // The remembered surname (Windows-1251) and the keys of it and of its feminine form.
  std::string remembered;
  constexpr std::uint32_t kNone = UINT32_MAX;
  std::uint32_t remembered_key = keys.IdOf(remembered), feminine_key = kNone;
  BuiltRun run{0, 0, kNone, 0, 0};
  std::uint64_t records = 0;

  constexpr std::size_t kChunk = 1 << 20;
  std::vector<std::uint8_t> buf(kChunk + 64);
  std::size_t have = 0;
  std::uint64_t offset = kDatabaseHeaderBytes;  // of buf[0] in the file
  db.Seek(static_cast<std::int64_t>(kDatabaseHeaderBytes));
  bool end_of_file = false;
  while (!end_of_file) {
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return false;
    const std::size_t got = db.Read(buf.data() + have, kChunk);
    end_of_file = got == 0;
    have += got;
    std::size_t pos = 0;
    // While more may come, a record is taken only when the longest one would fit.
    while (have - pos >= static_cast<std::size_t>(kApartmentFixedBytes) &&
           (end_of_file ||
            have - pos > static_cast<std::size_t>(kApartmentFixedBytes + kLongestSurname))) {
      const std::uint8_t* r = buf.data() + pos;
      const std::uint32_t control = ApartmentControl(win, r);
      const std::int32_t carried = CarriedSurname(control);
      const std::size_t size = static_cast<std::size_t>(kApartmentFixedBytes + carried);
      if (have - pos < size) break;  // cut short by the end of the file: dropped
      std::uint32_t key = remembered_key;
      if (carried > 0) {
        const std::uint8_t* s = r + SurnameAt(win);
        bool same = remembered.size() == static_cast<std::size_t>(carried);
        for (std::int32_t i = 0; same && i < carried; ++i)
          same = static_cast<std::uint8_t>(remembered[static_cast<std::size_t>(i)]) ==
                 dos_to_win[s[i]];
        if (!same) {
          remembered.resize(static_cast<std::size_t>(carried));
          for (std::int32_t i = 0; i < carried; ++i)
            remembered[static_cast<std::size_t>(i)] = static_cast<char>(dos_to_win[s[i]]);
          key = remembered_key = keys.IdOf(remembered);
          feminine_key = kNone;
        }
      } else if (control == kFeminineControl) {
        if (win) {
          // The ending joins the remembered surname, as long as a text can grow.
          if (remembered.size() < 255) {
            remembered.push_back(static_cast<char>(kFeminineEnding1251));
            key = remembered_key = keys.IdOf(remembered);
            feminine_key = kNone;
          }
        } else {
          // For this record only.
          if (feminine_key == kNone)
            feminine_key =
                keys.IdOf(remembered + static_cast<char>(dos_to_win[kFeminineEnding866]));
          key = feminine_key;
        }
      }
      if (key == run.key && run.bytes + size <= kMaxRunBytes) {
        run.bytes += static_cast<std::uint32_t>(size);
        ++run.records;
      } else {
        if (run.key != kNone) runs.push_back(run);
        run = {offset + pos, records, key, static_cast<std::uint32_t>(size), 1};
      }
      ++records;
      pos += size;
    }
    if (end_of_file) pos = have;  // a record cut short at the end is no record
    std::memmove(buf.data(), buf.data() + pos, have - pos);
    have -= pos;
    offset += pos;
  }
  if (run.key != kNone) runs.push_back(run);
  // A file that changed while it was read gives no index; the next search tries again.
  if (!(IdentityOf(db) == before)) return false;
  db.Close();

  // Keys ordered by their upper-cased bytes (as names are compared), then by their own.
  const std::vector<std::string>& texts = keys.texts();
  std::vector<std::string> folded(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) folded[i] = UpperCase1251(texts[i]);
  std::vector<std::uint32_t> order(texts.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  auto bytes_less = [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<std::uint8_t>(x) < static_cast<std::uint8_t>(y);
    });
  };
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    if (folded[a] != folded[b]) return bytes_less(folded[a], folded[b]);
    return bytes_less(texts[a], texts[b]);
  });
  std::vector<std::uint32_t> rank(texts.size());
  for (std::uint32_t k = 0; k < order.size(); ++k) rank[order[k]] = k;

  // The runs grouped by key, each key's in file order.
  std::vector<std::uint32_t> runs_before(order.size() + 1, 0);
  for (const BuiltRun& r : runs) ++runs_before[rank[r.key] + 1];
  for (std::size_t k = 1; k < runs_before.size(); ++k) runs_before[k] += runs_before[k - 1];
  std::vector<std::uint32_t> by_key(runs.size());
  {
    std::vector<std::uint32_t> at(runs_before.begin(), runs_before.end() - 1);
    for (std::uint32_t i = 0; i < runs.size(); ++i) by_key[at[rank[runs[i].key]]++] = i;
  }

  std::string bytes =
      IndexBytes(database_path, before, records, 0, texts, order, runs, by_key, runs_before);
  // Numbers of the entries are 32 bits wide; an index larger than its database does not pay.
  const bool too_large = records > UINT32_MAX || runs.size() > UINT32_MAX ||
                         bytes.size() > std::max<std::uint64_t>(before.size, 1 << 16) ||
                         bytes.size() > UINT32_MAX;
  if (too_large)
    bytes = IndexBytes(database_path, before, records, kFlagRefused, {}, {}, {}, {}, {0});
  WriteAtomically(index_path, bytes);
  return true;
}

// --- reading ---

SideIndex::~SideIndex() {
  if (map_ != nullptr) ::munmap(map_, map_bytes_);
}

const SideIndex::Entry* SideIndex::entries() const {
  return reinterpret_cast<const Entry*>(entries_);
}

std::unique_ptr<SideIndex> SideIndex::Open(const std::string& index_path,
                                           const std::string& database_path) {
  const int fd = ::open(index_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uint64_t>(st.st_size) < sizeof(FileHeader)) {
    ::close(fd);
    return nullptr;
  }
  std::unique_ptr<SideIndex> index(new SideIndex());
  index->map_bytes_ = static_cast<std::uint64_t>(st.st_size);
  void* map = ::mmap(nullptr, index->map_bytes_, PROT_READ, MAP_SHARED, fd, 0);
  ::close(fd);
  if (map == MAP_FAILED) return nullptr;
  index->map_ = map;
  const std::uint8_t* base = static_cast<const std::uint8_t*>(map);
  const std::uint64_t size = index->map_bytes_;

  FileHeader h;
  std::memcpy(&h, base, sizeof h);
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kVersion ||
      h.header_check != Hash64(base, offsetof(FileHeader, header_check)))
    return nullptr;
  // Every part within the file, in its order; then the whole content as it was written.
  const std::uint64_t entries_bytes = (static_cast<std::uint64_t>(h.key_count) + 1) * 16;
  if (h.path_bytes != database_path.size() || sizeof h + h.path_bytes > h.entries_at ||
      h.entries_at % 8 != 0 || h.entries_at > size || entries_bytes > size - h.entries_at ||
      h.texts_at != h.entries_at + entries_bytes || h.texts_bytes > size - h.texts_at ||
      h.runs_at != h.texts_at + h.texts_bytes || h.runs_bytes != size - h.runs_at)
    return nullptr;
  if (std::memcmp(base + sizeof h, database_path.data(), database_path.size()) != 0) return nullptr;
  if (h.content_hash != Hash64(base + sizeof h, size - sizeof h)) return nullptr;

  index->identity_ = {h.db_size, h.mtime_ns, h.ctime_ns, h.inode, h.header_hash, h.format};
  index->refused_ = (h.flags & kFlagRefused) != 0;
  index->record_count_ = h.record_count;
  index->key_count_ = h.key_count;
  index->entries_ = base + h.entries_at;
  index->texts_ = base + h.texts_at;
  index->texts_bytes_ = h.texts_bytes;
  index->runs_ = base + h.runs_at;
  index->runs_bytes_ = h.runs_bytes;
  // The entries must describe the parts they point into, so that no reading leaves them.
  const Entry* e = index->entries();
  for (std::uint32_t k = 0; k < h.key_count; ++k)
    if (e[k].text_at > e[k + 1].text_at || e[k].runs_at > e[k + 1].runs_at ||
        e[k].records_before > e[k + 1].records_before || e[k].runs_before > e[k + 1].runs_before)
      return nullptr;
  if (e[0].text_at != 0 || e[0].runs_at != 0 || e[0].records_before != 0 || e[0].runs_before != 0 ||
      e[h.key_count].text_at != h.texts_bytes || e[h.key_count].runs_at != h.runs_bytes)
    return nullptr;
  // A refused index holds no key; any other counts every record of its database.
  if (index->refused_ ? h.key_count != 0 : e[h.key_count].records_before != h.record_count)
    return nullptr;
  return index;
}

std::string_view SideIndex::Surname(std::uint32_t k) const {
  const Entry* e = entries();
  return {reinterpret_cast<const char*>(texts_) + e[k].text_at, e[k + 1].text_at - e[k].text_at};
}

std::optional<SideIndex::Selection> SideIndex::Select(const TTextCondition& condition) const {
  if (refused_) return std::nullopt;
  std::string_view value = condition.Value.view();
  const std::string_view upto = condition.UpTo.view();
  const std::uint32_t n = key_count_;
  // The first key in [lo, n) for which before(key) is false; before holds for a leading part.
  auto first = [&](auto before, std::uint32_t lo = 0) {
    std::uint32_t hi = n;
    while (lo < hi) {
      const std::uint32_t mid = lo + (hi - lo) / 2;
      if (before(Surname(mid)))
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo;
  };
  auto below = [](std::string_view v, std::size_t limit = std::string_view::npos) {
    return [v, limit](std::string_view key) { return CompareFolded(key, v, limit) < 0; };
  };
  auto not_above = [](std::string_view v, std::size_t limit = std::string_view::npos) {
    return [v, limit](std::string_view key) { return CompareFolded(key, v, limit) <= 0; };
  };

  Selection s;
  auto add = [&](std::uint32_t a, std::uint32_t b) {
    if (a < b) s.keys.emplace_back(a, b);
  };
  // Keys equal to one of the texts that begin v, shorter than v (plus v itself when whole): a
  // name may be such a surname followed by its initials. No key lies above limit.
  auto add_heads = [&](std::string_view v, bool whole, std::uint32_t limit) {
    for (std::size_t j = 0; j < v.size() + (whole ? 1 : 0); ++j) {
      const std::string_view head = v.substr(0, j);
      const std::uint32_t a = first(below(head));
      add(a, std::min(limit, first(not_above(head), a)));
    }
  };
  // Keys that begin with v (their first |v| bytes equal to it), then the shorter heads.
  auto add_prefix = [&](std::string_view v) {
    const std::uint32_t a = first(below(v, v.size()));
    add(a, first(not_above(v, v.size()), a));
    add_heads(v, false, n);
  };

  switch (condition.Mode) {
    case kModePrefix:
      add_prefix(value);
      break;
    case kModeMask: {
      const std::size_t q = value.find('?');
      if (q == 0) return std::nullopt;
      add_prefix(value.substr(0, q));
      break;
    }
    case kModeEqual:
      add_heads(value, true, n);
      break;
    case kModeGreaterEq:
      add(first(below(value)), n);
      add_heads(value, false, n);
      break;
    case kModeLessEq:
      add(0, first(not_above(value)));
      break;
    case kModeRange: {
      // A name's first |upto| bytes are at most upto only when its surname's are.
      const std::uint32_t limit = first(not_above(upto, upto.size()));
      add(first(below(value)), limit);
      add_heads(value, false, limit);
      break;
    }
    default:
      return std::nullopt;
  }

  std::sort(s.keys.begin(), s.keys.end());
  std::vector<std::pair<std::uint32_t, std::uint32_t>> merged;
  for (const auto& r : s.keys) {
    if (!merged.empty() && r.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, r.second);
    else
      merged.push_back(r);
  }
  s.keys = std::move(merged);
  const Entry* e = entries();
  for (const auto& [a, b] : s.keys) {
    s.records += e[b].records_before - e[a].records_before;
    s.runs += e[b].runs_before - e[a].runs_before;
  }
  return s;
}

SideIndex::Merge::Merge(const SideIndex& index, const Selection& selection) : index_(index) {
  const Entry* e = index.entries();
  for (const auto& [a, b] : selection.keys)
    for (std::uint32_t k = a; k < b; ++k) {
      Cursor c{IndexRun{}, k, index.runs_ + e[k].runs_at, index.runs_ + e[k + 1].runs_at};
      if (Advance(c)) heap_.push_back(c);
    }
  std::make_heap(heap_.begin(), heap_.end(),
                 [](const Cursor& x, const Cursor& y) { return x.run.offset > y.run.offset; });
}

bool SideIndex::Merge::Advance(Cursor& c) const {
  if (c.next == c.end) return false;
  std::uint64_t gap, bytes, records_between, records;
  if (!GetVarint(c.next, c.end, gap) || !GetVarint(c.next, c.end, bytes) ||
      !GetVarint(c.next, c.end, records_between) || !GetVarint(c.next, c.end, records))
    return false;
  if (bytes == 0 || bytes > kMaxRunBytes || records == 0 || records > bytes) return false;
  c.run.offset += c.run.bytes + gap;
  c.run.first_record += c.run.records + records_between;
  c.run.bytes = static_cast<std::uint32_t>(bytes);
  c.run.records = static_cast<std::uint32_t>(records);
  return true;
}

bool SideIndex::Merge::Next(IndexRun& run, std::uint32_t& key) {
  if (heap_.empty()) return false;
  auto later = [](const Cursor& x, const Cursor& y) { return x.run.offset > y.run.offset; };
  std::pop_heap(heap_.begin(), heap_.end(), later);
  Cursor& c = heap_.back();
  run = c.run;
  key = c.key;
  if (Advance(c))
    std::push_heap(heap_.begin(), heap_.end(), later);
  else
    heap_.pop_back();
  return true;
}

}  // namespace abonix
