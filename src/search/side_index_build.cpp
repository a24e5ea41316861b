// Building the side index in one pass over an apartment directory. Each record's surname is
// numbered through a table keyed on the bytes the file stores, and each run of one surname is
// encoded, as it ends, onto a list of its key's own: nothing is kept, sorted or gathered per
// record, so a file whose every record carries its surname costs little more than one that
// groups them. The lists are then written end to end in key order, straight from where they
// were made.

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/database_header.h"
#include "search/apartment_records.h"
#include "search/side_index.h"
#include "search/side_index_file.h"
#include "text/file_io.h"
#include "text/folding.h"
#include "text/io_error.h"
#include "text/primitives.h"
#include "text/text255.h"

namespace abonix {

using namespace side_index_file;

namespace {

constexpr std::uint32_t kNone = UINT32_MAX;

// Keys are read a word at a time, their first kHeadBytes always whole: the bytes of a key handed
// to the tables below are followed by at least kPadding readable bytes, and the words are masked
// where the key ends. A surname a record carries fits the head, so that its lookup neither loops
// nor calls.
constexpr std::size_t kHeadBytes = 32;
constexpr std::size_t kPadding = kHeadBytes;

struct Head {
  std::uint64_t w[4];
  bool operator==(const Head& o) const {
    return ((w[0] ^ o.w[0]) | (w[1] ^ o.w[1]) | (w[2] ^ o.w[2]) | (w[3] ^ o.w[3])) == 0;
  }
};

// For each length up to kHeadBytes, the bytes of each word that belong to a key that long.
constexpr auto kHeadMasks = [] {
  std::array<Head, kHeadBytes + 1> masks{};
  for (std::size_t n = 0; n <= kHeadBytes; ++n)
    for (std::size_t j = 0; j < 4; ++j) {
      const std::size_t bytes = n > 8 * j ? std::min<std::size_t>(n - 8 * j, 8) : 0;
      masks[n].w[j] = bytes == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * bytes)) - 1;
    }
  return masks;
}();

Head HeadOf(const std::uint8_t* p, std::size_t n) {
  Head h;
  std::memcpy(h.w, p, kHeadBytes);
  const Head& m = kHeadMasks[std::min(n, kHeadBytes)];
  for (std::size_t j = 0; j < 4; ++j) h.w[j] &= m.w[j];
  return h;
}

// The head's four words are mixed independently, then together; a longer key's tail is mixed
// in byte by byte.
std::uint64_t HashOf(const Head& head, const std::uint8_t* p, std::size_t n) {
  constexpr std::uint64_t k1 = 0x9E3779B185EBCA87ull, k2 = 0xC2B2AE3D27D4EB4Full,
                          k3 = 0x165667B19E3779F9ull, k4 = 0xD6E8FEB86659FD93ull;
  std::uint64_t h = (head.w[0] * k1) ^ std::rotl(head.w[1] * k2, 17) ^
                    std::rotl(head.w[2] * k3, 31) ^ std::rotl(head.w[3] * k4, 47) ^ n;
  for (std::size_t i = kHeadBytes; i < n; ++i) h = (h ^ p[i]) * k1;
  h ^= h >> 29;
  h *= k2;
  return h ^ (h >> 32);
}

// Distinct byte strings, numbered from 0 in the order they are first met: an open-addressed
// table of small slots over the strings' heads, lengths and one pool of their bytes, so that a
// table of a few thousand keys stays in the nearest cache.
class Interner {
 public:
  // The number of the n bytes at p (kPadding readable bytes follow them).
  std::uint32_t Intern(const std::uint8_t* p, std::size_t n) {
    const Head head = HeadOf(p, n);
    const std::uint64_t h = HashOf(head, p, n);
    const auto tag = static_cast<std::uint32_t>(h >> 32);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot s = slots_[i];
      if (s.id == kNone) return Add(i, tag, head, p, n);
      if (s.tag == tag && heads_[s.id] == head && Length(s.id) == n &&
          (n <= kHeadBytes || std::memcmp(pool_.data() + begins_[s.id] + kHeadBytes, p + kHeadBytes,
                                          n - kHeadBytes) == 0))
        return s.id;
    }
  }
  std::uint32_t size() const { return static_cast<std::uint32_t>(heads_.size()); }
  std::string_view Text(std::uint32_t id) const { return {pool_.data() + begins_[id], Length(id)}; }

 private:
  struct Slot {
    std::uint32_t tag = 0;  // the high half of the hash
    std::uint32_t id = kNone;
  };

  std::size_t Length(std::uint32_t id) const { return begins_[id + 1] - begins_[id]; }

  std::uint32_t Add(std::size_t at, std::uint32_t tag, const Head& head, const std::uint8_t* p,
                    std::size_t n) {
    const std::uint32_t id = size();
    slots_[at] = {tag, id};
    heads_.push_back(head);
    hashes_.push_back(HashOf(head, p, n));
    pool_.insert(pool_.end(), p, p + n);
    begins_.push_back(pool_.size());
    if (heads_.size() * 2 > slots_.size()) Grow();
    return id;
  }

  void Grow() {
    std::vector<Slot> slots(slots_.size() * 2);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t id = 0; id < size(); ++id) {
      std::size_t i = hashes_[id] & mask;
      while (slots[i].id != kNone) i = (i + 1) & mask;
      slots[i] = {static_cast<std::uint32_t>(hashes_[id] >> 32), id};
    }
    slots_ = std::move(slots);
  }

  std::vector<Slot> slots_ = std::vector<Slot>(1024);
  std::vector<Head> heads_;
  std::vector<std::uint64_t> hashes_;
  std::vector<char> pool_;
  std::vector<std::size_t> begins_{0};
};

// The surnames of one file, numbered by their text in Windows-1251 and looked up by the bytes
// the file stores, so that a surname met before costs one lookup and no conversion. In CP866
// two spellings may read alike (a letter, or a sign that reads as the same letter): each
// spelling is numbered as its usual spelling, the one that spells every letter as the letter's
// own code, so that one text has one key.
class Surnames {
 public:
  explicit Surnames(bool win) {
    for (int c = 0; c < 256; ++c) {
      const auto b = static_cast<std::uint8_t>(c);
      to_win_[b] = win ? b : DosToWinChar(b);
      usual_[b] = win ? b : WinToDosChar(to_win_[b]);
    }
  }

  // The key of the n bytes at p as the file stores them (kPadding readable bytes follow them).
  std::uint32_t Of(const std::uint8_t* p, std::size_t n) {
    const std::uint32_t raw = spellings_.Intern(p, n);
    if (raw < key_of_.size()) return key_of_[raw];
    // Met for the first time.
    std::array<std::uint8_t, Text255::kCapacity + kPadding> usual{};
    bool is_usual = true;
    for (std::size_t i = 0; i < n; ++i) {
      usual[i] = usual_[p[i]];
      is_usual = is_usual && usual[i] == p[i];
    }
    if (is_usual) {
      const auto key = static_cast<std::uint32_t>(usual_spelling_.size());
      usual_spelling_.push_back(raw);
      for (std::size_t i = 0; i < n; ++i) texts_.push_back(static_cast<char>(to_win_[p[i]]));
      text_ends_.push_back(texts_.size());
      key_of_.push_back(key);
      return key;
    }
    key_of_.push_back(kNone);
    const std::uint32_t key = Of(usual.data(), n);
    key_of_[raw] = key;
    return key;
  }

  // The key of the text of key with a letter, as stored, at its end; the same key when the
  // text is already as long as a text can be.
  std::uint32_t Extended(std::uint32_t key, std::uint8_t stored) {
    const std::string_view s = spellings_.Text(usual_spelling_[key]);
    if (s.size() >= Text255::kCapacity) return key;
    std::array<std::uint8_t, Text255::kCapacity + kPadding> spelling{};
    std::copy(s.begin(), s.end(), spelling.begin());
    spelling[s.size()] = stored;
    return Of(spelling.data(), s.size() + 1);
  }

  std::uint32_t key_count() const { return static_cast<std::uint32_t>(usual_spelling_.size()); }
  std::string_view Text(std::uint32_t key) const {
    const std::size_t begin = key == 0 ? 0 : text_ends_[key - 1];
    return {texts_.data() + begin, text_ends_[key] - begin};
  }

 private:
  std::array<std::uint8_t, 256> to_win_, usual_;
  Interner spellings_;
  std::vector<std::uint32_t> key_of_;          // by spelling
  std::vector<std::uint32_t> usual_spelling_;  // by key
  std::vector<char> texts_;                    // of the keys, one after the other
  std::vector<std::size_t> text_ends_;
};

// The runs of one key, encoded as they end, in file order.
class RunList {
 public:
  void Add(std::uint64_t offset, std::uint32_t bytes, std::uint64_t first_record,
           std::uint32_t records) {
    if (capacity_ - size_ < 4 * kLongestVarint) Grow();
    std::uint8_t* out = data_.get() + size_;
    out = PutVarint(out, offset - end_);
    out = PutVarint(out, bytes);
    out = PutVarint(out, first_record - next_record_);
    out = PutVarint(out, records);
    size_ = static_cast<std::size_t>(out - data_.get());
    end_ = offset + bytes;
    next_record_ = first_record + records;
    records_ += records;
    ++runs_;
  }
  const std::uint8_t* data() const { return data_.get(); }
  std::size_t size() const { return size_; }
  std::uint64_t records() const { return records_; }
  std::uint64_t runs() const { return runs_; }

 private:
  void Grow() {
    const std::size_t capacity = std::max<std::size_t>(64, capacity_ * 2);
    auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = capacity;
  }

  std::unique_ptr<std::uint8_t[]> data_;
  std::size_t size_ = 0, capacity_ = 0;
  std::uint64_t end_ = 0, next_record_ = 0;  // of the run before
  std::uint64_t records_ = 0, runs_ = 0;
};

// A run being read: consecutive records of one key.
struct OpenRun {
  std::uint64_t offset = 0;
  std::uint64_t first_record = 0;
  std::uint32_t key = kNone;
  std::uint32_t bytes = 0;
  std::uint32_t records = 0;
};

// Keys in the order names are compared: by their upper-cased bytes, then by their own.
std::vector<std::uint32_t> KeyOrder(const Surnames& surnames) {
  const std::uint32_t n = surnames.key_count();
  std::vector<std::string> folded(n);
  for (std::uint32_t k = 0; k < n; ++k) folded[k] = UpperCase1251(surnames.Text(k));
  std::vector<std::uint32_t> order(n);
  for (std::uint32_t k = 0; k < n; ++k) order[k] = k;
  // Compared as unsigned bytes, as std::char_traits<char> compares.
  auto less = [&](std::uint32_t a, std::uint32_t b) {
    if (const int c = folded[a].compare(folded[b]); c != 0) return c < 0;
    return surnames.Text(a) < surnames.Text(b);
  };
  // A file sorted by surname gives its keys in order, most often.
  if (!std::is_sorted(order.begin(), order.end(), less))
    std::sort(order.begin(), order.end(), less);
  return order;
}

// Where the entries begin after the header and a path of path_bytes.
std::uint64_t EntriesAt(std::uint64_t path_bytes) {
  return (sizeof(FileHeader) + path_bytes + 7) / 8 * 8;
}

// The pieces of a file, written in as few calls as the system takes: the page cache keeps a
// file in pieces as large as the writes that made it, and one written a little at a time took
// half as long again to map and check at its first search.
class Gather {
 public:
  void Put(const void* data, std::size_t n) {
    if (n > 0) pieces_.push_back({const_cast<void*>(data), n});
  }
  // Feeds the pieces after the first to hash, in order.
  void HashAfterFirst(Hash64Stream& hash) const {
    for (std::size_t i = 1; i < pieces_.size(); ++i)
      hash.Add(static_cast<const std::uint8_t*>(pieces_[i].iov_base), pieces_[i].iov_len);
  }
  void WriteTo(const File& file) {
    std::size_t next = 0;
    while (next < pieces_.size()) {
      const int count = static_cast<int>(std::min<std::size_t>(pieces_.size() - next, IOV_MAX));
      const ssize_t wrote = ::writev(file.fd(), pieces_.data() + next, count);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote < 0) throw IoError(file.path(), errno);
      if (wrote == 0) throw ShortWriteError(file.path());
      // Past the pieces written whole; a piece written in part keeps the rest.
      auto left = static_cast<std::size_t>(wrote);
      while (left > 0 && left >= pieces_[next].iov_len) left -= pieces_[next++].iov_len;
      if (left > 0) {
        pieces_[next].iov_base = static_cast<std::uint8_t*>(pieces_[next].iov_base) + left;
        pieces_[next].iov_len -= left;
      }
    }
  }

 private:
  std::vector<iovec> pieces_;
};

// Writes the index file: the keys of order (none for an index that refuses its database) with
// their texts and runs.
void WriteIndex(File& file, const std::string& database_path, const DatabaseIdentity& id,
                std::uint64_t record_count, std::uint8_t flags,
                const std::vector<std::uint32_t>& order, const Surnames& surnames,
                const std::vector<RunList>& runs) {
  FileHeader h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kVersion;
  h.format = id.format;
  h.flags = flags;
  h.key_count = static_cast<std::uint32_t>(order.size());
  h.db_size = id.size;
  h.mtime_ns = id.mtime_ns;
  h.ctime_ns = id.ctime_ns;
  h.inode = id.inode;
  h.header_hash = id.header_hash;
  h.record_count = record_count;
  h.path_bytes = database_path.size();
  h.entries_at = EntriesAt(database_path.size());
  h.texts_at = h.entries_at + (order.size() + 1) * sizeof(SideIndex::Entry);
  for (const std::uint32_t k : order) {
    h.texts_bytes += surnames.Text(k).size();
    h.runs_bytes += runs[k].size();
  }
  h.runs_at = h.texts_at + h.texts_bytes;

  // The entries and texts are laid out here; the runs are written from the lists they were
  // encoded onto.
  std::vector<SideIndex::Entry> entries(order.size() + 1);
  std::string texts;
  texts.reserve(h.texts_bytes);
  SideIndex::Entry e{0, 0, 0, 0};
  entries[0] = e;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::uint32_t k = order[i];
    // Every sum fits 32 bits: a larger index is refused before it is written.
    e.text_at += static_cast<std::uint32_t>(surnames.Text(k).size());
    e.runs_at += static_cast<std::uint32_t>(runs[k].size());
    e.records_before += static_cast<std::uint32_t>(runs[k].records());
    e.runs_before += static_cast<std::uint32_t>(runs[k].runs());
    entries[i + 1] = e;
    texts += surnames.Text(k);
  }
  static constexpr char kZeros[8] = {};
  Gather file_bytes;
  file_bytes.Put(&h, sizeof h);  // filled in below, once the hash of what follows is known
  file_bytes.Put(database_path.data(), database_path.size());
  file_bytes.Put(kZeros, h.entries_at - sizeof h - database_path.size());
  file_bytes.Put(entries.data(), entries.size() * sizeof(SideIndex::Entry));
  file_bytes.Put(texts.data(), texts.size());
  for (const std::uint32_t k : order) file_bytes.Put(runs[k].data(), runs[k].size());
  Hash64Stream hash(h.runs_at + h.runs_bytes - sizeof h);
  file_bytes.HashAfterFirst(hash);
  h.content_hash = hash.Finish();
  h.header_check =
      Hash64(reinterpret_cast<const std::uint8_t*>(&h), offsetof(FileHeader, header_check));
  file_bytes.WriteTo(file);
}

// Writes the file at path through a temporary file in the same folder renamed over it, so that
// a reader never sees half an index. A cache need not survive a crash: no flush to the disk.
void WriteAtomically(const std::string& path, const std::function<void(File&)>& write) {
  static std::atomic<unsigned> counter{0};
  const std::string temp =
      path + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
  File file = File::CreateNew(temp, 0600);
  try {
    write(file);
    file.Close();
    if (::rename(temp.c_str(), path.c_str()) != 0) throw IoError(path, errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

}  // namespace

bool BuildSideIndex(const std::string& database_path, const std::string& index_path,
                    const std::atomic<bool>* cancel) {
  File db = File::OpenRead(database_path);
  const DatabaseIdentity before = IdentityOf(db);
  if (before.format != kFormatApartments && before.format != kFormatApartmentsWin) return false;
  const bool win = before.format == kFormatApartmentsWin;
  const std::uint8_t feminine_ending = win ? kFeminineEnding1251 : kFeminineEnding866;

  Surnames surnames(win);
  std::vector<RunList> runs;
  // The remembered surname starts empty; in format 2 its feminine form is for one record only,
  // in format 6 the ending joins it.
  static constexpr std::uint8_t kEmpty[kPadding] = {};
  std::uint32_t remembered = surnames.Of(kEmpty, 0), feminine_key = kNone;
  OpenRun run;
  std::uint64_t records = 0;
  auto close_run = [&] {
    if (run.key == kNone) return;
    if (run.key >= runs.size()) runs.resize(surnames.key_count());
    runs[run.key].Add(run.offset, run.bytes, run.first_record, run.records);
  };

  constexpr std::size_t kChunk = 1 << 20;
  constexpr std::size_t kLongestRecord =
      static_cast<std::size_t>(kApartmentFixedBytes + kLongestSurname);
  // Room after the bytes read for a record cut short and for the padding of its surname.
  std::vector<std::uint8_t> buf(kChunk + kLongestRecord + kPadding);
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
           (end_of_file || have - pos > kLongestRecord)) {
      const std::uint8_t* r = buf.data() + pos;
      const std::uint32_t control = ApartmentControl(win, r);
      const std::int32_t carried = CarriedSurname(control);
      const std::size_t size = static_cast<std::size_t>(kApartmentFixedBytes + carried);
      if (have - pos < size) break;  // cut short by the end of the file: dropped
      std::uint32_t key = remembered;
      if (carried > 0) {
        key = remembered = surnames.Of(r + SurnameAt(win), static_cast<std::size_t>(carried));
        feminine_key = kNone;
      } else if (control == kFeminineControl) {
        if (win) {
          key = remembered = surnames.Extended(remembered, feminine_ending);
        } else {
          if (feminine_key == kNone) feminine_key = surnames.Extended(remembered, feminine_ending);
          key = feminine_key;
        }
      }
      if (key == run.key && run.bytes + size <= kMaxRunBytes) {
        run.bytes += static_cast<std::uint32_t>(size);
        ++run.records;
      } else {
        close_run();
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
  close_run();
  runs.resize(surnames.key_count());
  // A file that changed while it was read gives no index; the next search tries again.
  if (!(IdentityOf(db) == before)) return false;
  db.Close();

  // Numbers of the entries are 32 bits wide; an index larger than its database does not pay.
  std::uint64_t texts_bytes = 0, runs_bytes = 0, run_count = 0;
  for (std::uint32_t k = 0; k < surnames.key_count(); ++k) {
    texts_bytes += surnames.Text(k).size();
    runs_bytes += runs[k].size();
    run_count += runs[k].runs();
  }
  const std::uint64_t index_bytes = EntriesAt(database_path.size()) +
                                    (surnames.key_count() + 1ull) * sizeof(SideIndex::Entry) +
                                    texts_bytes + runs_bytes;
  const bool too_large = records > UINT32_MAX || run_count > UINT32_MAX ||
                         index_bytes > std::max<std::uint64_t>(before.size, 1 << 16) ||
                         index_bytes > UINT32_MAX;
  const std::vector<std::uint32_t> order =
      too_large ? std::vector<std::uint32_t>{} : KeyOrder(surnames);
  WriteAtomically(index_path, [&](File& file) {
    WriteIndex(file, database_path, before, records, too_large ? kFlagRefused : 0, order, surnames,
               runs);
  });
  return true;
}

}  // namespace abonix
