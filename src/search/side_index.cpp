// The side index read through a read-only mapping: the file checked whole when it is opened, the
// keys a name condition selects found by binary search, their runs merged in file order.

#include "search/side_index.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

#include "search/side_index_file.h"
#include "text/file_io.h"
#include "text/folding.h"
#include "text/io_error.h"

namespace abonix {

using namespace side_index_file;

namespace {

// Byte order of the key's upper-cased first limit bytes against an upper-cased pattern.
int CompareFolded(std::string_view key, std::string_view pattern,
                  std::size_t limit = std::string_view::npos) {
  // kn is the key's length, cut to limit. For example, key "IVANOVA" against "IVANOV" with limit 6
  // compares six bytes and gives 0, meaning the key begins with the pattern. Without a limit it
  // gives 1, because the longer key sorts above.
  const std::size_t kn = std::min(key.size(), limit);
  const std::size_t n = std::min(kn, pattern.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Only the key is upper-cased here. The pattern's bytes are compared as the caller passes
    // them.
    const std::uint8_t a = UpperCase1251Char(static_cast<std::uint8_t>(key[i]));
    const std::uint8_t b = static_cast<std::uint8_t>(pattern[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  // When the compared bytes agree, the shorter of the key and the pattern sorts first.
  return kn < pattern.size() ? -1 : (kn > pattern.size() ? 1 : 0);
}

std::int64_t Nanoseconds(const struct timespec& t) {
  // Whole nanoseconds since the epoch. Identities are compared exactly, so any change of either
  // time counts as a change of the file.
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

DatabaseIdentity IdentityOf(const File& file) {
  struct stat st;
  if (::fstat(file.fd(), &st) != 0) throw IoError(file.path(), errno);
  DatabaseIdentity id;
  id.size = static_cast<std::uint64_t>(st.st_size);
  id.mtime_ns = Nanoseconds(st.st_mtim);
  id.ctime_ns = Nanoseconds(st.st_ctim);
  id.inode = static_cast<std::uint64_t>(st.st_ino);
  // pread at explicit offsets reads the header without moving the file's position.
  std::array<std::uint8_t, kDatabaseHeaderBytes> header{};
  std::size_t got = 0;
  while (got < header.size()) {
    const ssize_t n =
        ::pread(file.fd(), header.data() + got, header.size() - got, static_cast<off_t>(got));
    // A read cut off by a signal is tried again. Any other failure raises IoError.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw IoError(file.path(), errno);
    // A file shorter than a header ends the loop early, and the hash then covers only the bytes
    // read.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  id.header_hash = Hash64(header.data(), got);
  id.format = got > 10 ? header[10] : 0;
  return id;
}

SideIndex::~SideIndex() {
  // Every failure in Open after a successful mmap returns through the unique_ptr, so this is what
  // unmaps those mappings.
  if (map_ != nullptr) ::munmap(map_, map_bytes_);
}

const SideIndex::Entry* SideIndex::entries() const {
  return reinterpret_cast<const Entry*>(entries_);
}

std::unique_ptr<SideIndex> SideIndex::Open(const std::string& index_path,
                                           const std::string& database_path) {
  const int fd = ::open(index_path.c_str(), O_RDONLY | O_CLOEXEC);
  // A missing or unopenable index gives no index rather than an error, and the search then scans.
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uint64_t>(st.st_size) < sizeof(FileHeader)) {
    ::close(fd);
    return nullptr;
  }
  std::unique_ptr<SideIndex> index(new SideIndex());
  index->map_bytes_ = static_cast<std::uint64_t>(st.st_size);
  // The mapping stays valid after the descriptor is closed on the next line.
  void* map = ::mmap(nullptr, index->map_bytes_, PROT_READ, MAP_SHARED, fd, 0);
  ::close(fd);
  // map_ is still null here, so the destructor has nothing to unmap.
  if (map == MAP_FAILED) return nullptr;
  index->map_ = map;
  const std::uint8_t* base = static_cast<const std::uint8_t*>(map);
  const std::uint64_t size = index->map_bytes_;

  FileHeader h;
  // The header is copied out of the mapping, so its fields are read without depending on the
  // mapping's alignment.
  std::memcpy(&h, base, sizeof h);
  // header_check hashes the header bytes that come before it. content_hash is checked separately
  // below.
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kVersion ||
      h.header_check != Hash64(base, offsetof(FileHeader, header_check)))
    return nullptr;
  // Every part within the file, in its order; then the whole content as it was written.
  const std::uint64_t entries_bytes = (static_cast<std::uint64_t>(h.key_count) + 1) * 16;
  // The parts follow one another in this order: header, path, padding, entries, texts, runs. The
  // runs end exactly at the end of the file. Each bound is tested as a difference from size only
  // after its start is known to be within size, so no sum can overflow.
  if (h.path_bytes != database_path.size() || sizeof h + h.path_bytes > h.entries_at ||
      h.entries_at % 8 != 0 || h.entries_at > size || entries_bytes > size - h.entries_at ||
      h.texts_at != h.entries_at + entries_bytes || h.texts_bytes > size - h.texts_at ||
      h.runs_at != h.texts_at + h.texts_bytes || h.runs_bytes != size - h.runs_at)
    return nullptr;
  // The path stored after the header must match the database path byte for byte.
  if (std::memcmp(base + sizeof h, database_path.data(), database_path.size()) != 0) return nullptr;
  // Hashes everything after the header, so any damaged byte refuses the file.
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
  // Each field of the key_count + 1 entries must not decrease. Together with the end values
  // checked next, this keeps every key's text and run bytes inside their parts.
  for (std::uint32_t k = 0; k < h.key_count; ++k)
    if (e[k].text_at > e[k + 1].text_at || e[k].runs_at > e[k + 1].runs_at ||
        e[k].records_before > e[k + 1].records_before || e[k].runs_before > e[k + 1].runs_before)
      return nullptr;
  // The running totals start at zero and end at the sizes of the texts and runs parts.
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
  // A key's text runs up to the next entry's text_at. The last entry exists only to close the
  // final key.
  return {reinterpret_cast<const char*>(texts_) + e[k].text_at, e[k + 1].text_at - e[k].text_at};
}

std::optional<SideIndex::Selection> SideIndex::Select(const TTextCondition& condition) const {
  // A refused index selects nothing, and its database is scanned instead.
  if (refused_) return std::nullopt;
  std::string_view value = condition.Value.view();
  const std::string_view upto = condition.UpTo.view();
  const std::uint32_t n = key_count_;
  // The first key in [lo, n) for which before(key) is false; before holds for a leading part.
  auto first = [&](auto before, std::uint32_t lo = 0) {
    // This is a binary search over [lo, n). It is correct only while before is true for a leading
    // stretch of keys and false after it.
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
    // below holds for keys whose first limit bytes, upper-cased, sort before v. not_above also
    // holds for keys that are equal.
    return [v, limit](std::string_view key) { return CompareFolded(key, v, limit) < 0; };
  };
  auto not_above = [](std::string_view v, std::size_t limit = std::string_view::npos) {
    return [v, limit](std::string_view key) { return CompareFolded(key, v, limit) <= 0; };
  };

  Selection s;
  auto add = [&](std::uint32_t a, std::uint32_t b) {
    // Empty ranges are dropped.
    if (a < b) s.keys.emplace_back(a, b);
  };
  // Keys equal to one of the texts that begin v, shorter than v (plus v itself when whole): a
  // name may be such a surname followed by its initials. No key lies above limit.
  auto add_heads = [&](std::string_view v, bool whole, std::uint32_t limit) {
    // Heads run from the empty text up to v without its last byte. For example, v "IVA" gives "",
    // "I" and "IV", and "IVA" as well when whole.
    for (std::size_t j = 0; j < v.size() + (whole ? 1 : 0); ++j) {
      const std::string_view head = v.substr(0, j);
      const std::uint32_t a = first(below(head));
      // a is the first key not below head, and the range ends at the first key above it. The
      // result is the keys whose folded text equals head, cut at limit.
      add(a, std::min(limit, first(not_above(head), a)));
    }
  };
  // Keys that begin with v (their first |v| bytes equal to it), then the shorter heads.
  auto add_prefix = [&](std::string_view v) {
    // These are the keys whose first |v| bytes, folded, equal v.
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
      // A mask that begins with "?" fixes no beginning.
      if (q == 0) return std::nullopt;
      // The bytes before the first "?" are searched as a prefix.
      add_prefix(value.substr(0, q));
      break;
    }
    case kModeEqual:
      add_heads(value, true, n);
      break;
    case kModeGreaterEq:
      // Keys from value upward, plus the keys that are shorter heads of value.
      add(first(below(value)), n);
      add_heads(value, false, n);
      break;
    case kModeLessEq:
      // Every key up to value, including its heads, lies in this one range.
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

  // Sorting and then joining ranges that overlap or touch keeps any key from being counted twice.
  // For example, [2,5), [4,7) and [7,9) become [2,9).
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
    // Records and runs are counted from the entries' running totals, without reading any run.
    s.records += e[b].records_before - e[a].records_before;
    s.runs += e[b].runs_before - e[a].runs_before;
  }
  return s;
}

SideIndex::Merge::Merge(const SideIndex& index, const Selection& selection) : index_(index) {
  const Entry* e = index.entries();
  for (const auto& [a, b] : selection.keys)
    for (std::uint32_t k = a; k < b; ++k) {
      // Each cursor starts from a zeroed run, so the first deltas it reads are absolute values. A
      // key whose first run cannot be read is left out of the heap.
      Cursor c{IndexRun{}, k, index.runs_ + e[k].runs_at, index.runs_ + e[k + 1].runs_at};
      if (Advance(c)) heap_.push_back(c);
    }
  // Because the comparator puts greater offsets first, the heap keeps the smallest offset on top.
  std::make_heap(heap_.begin(), heap_.end(),
                 [](const Cursor& x, const Cursor& y) { return x.run.offset > y.run.offset; });
}

bool SideIndex::Merge::Advance(Cursor& c) const {
  if (c.next == c.end) return false;
  std::uint64_t gap, bytes, records_between, records;
  // Four varints make up a run. A list that ends partway through a run ends this key's cursor.
  if (!GetVarint(c.next, c.end, gap) || !GetVarint(c.next, c.end, bytes) ||
      !GetVarint(c.next, c.end, records_between) || !GetVarint(c.next, c.end, records))
    return false;
  // A run must hold at least one byte and one record, no more than kMaxRunBytes bytes, and no more
  // records than bytes.
  if (bytes == 0 || bytes > kMaxRunBytes || records == 0 || records > bytes) return false;
  // Offsets and record numbers are stored as gaps after the previous run. For example, a run at
  // 1000 of 200 bytes followed by a gap of 50 puts the next run at 1250.
  c.run.offset += c.run.bytes + gap;
  c.run.first_record += c.run.records + records_between;
  c.run.bytes = static_cast<std::uint32_t>(bytes);
  c.run.records = static_cast<std::uint32_t>(records);
  return true;
}

bool SideIndex::Merge::Next(IndexRun& run, std::uint32_t& key) {
  if (heap_.empty()) return false;
  auto later = [](const Cursor& x, const Cursor& y) { return x.run.offset > y.run.offset; };
  // The run with the smallest offset is taken. Its cursor goes back into the heap with its next
  // run, or is dropped when its list ends.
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
