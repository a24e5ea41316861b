#pragma once
// The side index of an apartment directory (formats 2 and 6): its records grouped by the surname
// text that begins their names, so that a search whose name condition fixes how a name begins (a
// prefix, an equality, a mask that begins with a letter, a bound or a range) reads only the
// records that can pass it, in file order, and tests each of them with every condition as a
// scan would. Names are compared upper-cased, as the matching rules compare them, so the keys are
// ordered by their upper-cased bytes.
//
// An index file describes one state of one database: its path, size, modification and change
// times, inode and a hash of its header. Any change of the file makes the index unusable until it
// is built again. The file is written beside nothing of the user's (a cache folder), in one piece
// (a temporary file renamed into place), and checked whole when it is opened: a damaged, foreign
// or older file is never used.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "search/conditions.h"

namespace abonix {

class File;

// What tells one state of a database file from another.
struct DatabaseIdentity {
  std::uint64_t size = 0;
  std::int64_t mtime_ns = 0;
  std::int64_t ctime_ns = 0;
  std::uint64_t inode = 0;
  std::uint64_t header_hash = 0;
  std::uint8_t format = 0;  // byte 10 of the header; 0 when the file is shorter than a header
  bool operator==(const DatabaseIdentity&) const = default;
};

// The identity of an open database file (its status and its first 256 bytes). Raises IoError.
DatabaseIdentity IdentityOf(const File& file);

// Consecutive records of a database whose names begin with the same surname text.
struct IndexRun {
  std::uint64_t offset = 0;        // of the first record in the file
  std::uint32_t bytes = 0;         // of all its records
  std::uint64_t first_record = 0;  // number of the first record in the file, from 0
  std::uint32_t records = 0;
};

// Longest run an index holds: a longer stretch of one surname is split, so that a run always
// fits a block read.
inline constexpr std::uint32_t kMaxRunBytes = 65536;

class SideIndex {
 public:
  SideIndex(const SideIndex&) = delete;
  SideIndex& operator=(const SideIndex&) = delete;
  ~SideIndex();

  // Maps and checks the index file for the database at database_path; none when it is missing,
  // unreadable, damaged, written by another version or for another database.
  static std::unique_ptr<SideIndex> Open(const std::string& index_path,
                                         const std::string& database_path);

  const DatabaseIdentity& identity() const { return identity_; }
  // Whether the database was found unfit for an index (its searches scan).
  bool refused() const { return refused_; }
  std::uint64_t record_count() const { return record_count_; }
  std::uint32_t key_count() const { return key_count_; }
  // Bytes of the index file.
  std::uint64_t file_bytes() const { return map_bytes_; }

  // The keys whose records can pass a name condition, as ranges [first, last) of key numbers,
  // with the number of records and runs they hold. None when the condition's mode does not say
  // how a name begins (a run of characters anywhere, a mask that begins with "?").
  struct Selection {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;
    std::uint64_t records = 0;
    std::uint64_t runs = 0;
  };
  std::optional<Selection> Select(const TTextCondition& condition) const;

  // One key of the file: where its text and runs begin, and how many records and runs the keys
  // before it hold.
  struct Entry;

  // The surname text of key k (Windows-1251, as it begins the names).
  std::string_view Surname(std::uint32_t k) const;

  // The runs of the selected keys in file order.
  class Merge {
   public:
    Merge(const SideIndex& index, const Selection& selection);
    // The next run and the key it belongs to; false after the last.
    bool Next(IndexRun& run, std::uint32_t& key);

   private:
    struct Cursor {
      IndexRun run;
      std::uint32_t key;
      const std::uint8_t* next;
      const std::uint8_t* end;
    };
    bool Advance(Cursor& c) const;
    const SideIndex& index_;
    std::vector<Cursor> heap_;
  };

 private:
  SideIndex() = default;
  const Entry* entries() const;

  void* map_ = nullptr;
  std::uint64_t map_bytes_ = 0;
  DatabaseIdentity identity_;
  bool refused_ = false;
  std::uint64_t record_count_ = 0;
  std::uint32_t key_count_ = 0;
  const std::uint8_t* entries_ = nullptr;
  const std::uint8_t* texts_ = nullptr;
  std::uint64_t texts_bytes_ = 0;
  const std::uint8_t* runs_ = nullptr;
  std::uint64_t runs_bytes_ = 0;
};

// Builds the index of the apartment directory at database_path and puts it at index_path (a
// temporary file beside it, renamed into place). A file of another format, or one that changed
// while it was read, gives false and writes nothing; a file whose index would be larger than
// itself gets an index that says so. cancel, when given and raised, stops the build (false).
// Raises IoError when the database cannot be read or the index cannot be written.
bool BuildSideIndex(const std::string& database_path, const std::string& index_path,
                    const std::atomic<bool>* cancel = nullptr);

}  // namespace abonix
