/*
 * Keeps, for each database path resolved to one canonical form, a slot with its opened side index
 * and the database state a build was last asked for. Find hands out an index only when its
 * recorded identity equals the caller's; otherwise it asks for one build per state, run on the
 * calling thread or queued for a single worker thread started on first need. The worker builds the
 * path at the front of the queue and pops it only afterwards, then wakes WaitIdle. The destructor
 * sets stopping_, whose address is also given to each build, and joins the worker. mutex_ guards
 * slots and queue and is released around every build.
 */
#include "search/side_indexes.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "catalogue/database_header.h"
#include "text/file_io.h"
#include "text/io_error.h"

namespace abonix {

namespace {

// The path with every link and "." or ".." resolved, so that one database has one index
// whatever path names it; as given when it cannot be resolved.
std::string Canonical(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

// Creates folder and its missing parents, mode 0700.
void MakeFolders(const std::string& folder) {
  // Visits each '/' and the end of the string; starting at 1 skips the root. For "/a/b/" it makes
  // "/a", "/a/b", then "/a/b/" again, which only gives EEXIST.
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) throw IoError(part, errno);
  }
  // EEXIST is also what a plain file of that name gives, hence the check that the result is a
  // folder.
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0) throw IoError(folder, errno);
  if (!S_ISDIR(st.st_mode)) throw IoError(folder, ENOTDIR);
}

}  // namespace

SideIndexes::SideIndexes(std::string cache_folder, Building building)
    : cache_folder_(std::move(cache_folder)), building_(building) {}

SideIndexes::~SideIndexes() {
  {
    // Set under the lock so the worker cannot test its wait predicate, miss the flag and then
    // sleep for good.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::string SideIndexes::IndexPathOf(const std::string& path) const {
  // FNV-1a of the whole path: the folder holds indexes of many databases side by side.
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (const char c : Canonical(path)) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 0x100000001B3ull;
  }
  static const char kHex[] = "0123456789abcdef";
  std::string name(16, '0');
  // Fills from the right, one nibble per digit, so every name is exactly 16 hex digits.
  for (int i = 15; i >= 0; --i, h >>= 4) name[static_cast<std::size_t>(i)] = kHex[h & 15];
  return cache_folder_ + name + ".sidx";
}

std::shared_ptr<const SideIndex> SideIndexes::OpenMatching(Slot& slot, const std::string& canonical,
                                                           const DatabaseIdentity& identity) {
  // A kept index is reused while it matches; otherwise the file is reopened, since a build may
  // have replaced it.
  if (slot.index && slot.index->identity() == identity) return slot.index;
  std::shared_ptr<const SideIndex> opened = SideIndex::Open(IndexPathOf(canonical), canonical);
  if (opened && opened->identity() == identity) {
    slot.index = opened;
    return opened;
  }
  return nullptr;
}

std::shared_ptr<const SideIndex> SideIndexes::Find(const std::string& path,
                                                   const DatabaseIdentity& identity) {
  if (cache_folder_.empty()) return nullptr;
  const std::string canonical = Canonical(path);
  std::unique_lock lock(mutex_);
  Slot& slot = slots_[canonical];
  if (std::shared_ptr<const SideIndex> index = OpenMatching(slot, canonical, identity))
    return index;
  // Built once for each state of the file: one that gave no index is scanned from then on.
  if (slot.build_asked && slot.built_for == identity) return nullptr;
  slot.build_asked = true;
  slot.built_for = identity;
  if (building_ == Building::kInBackground) {
    // Queue takes mutex_ itself, so it must be released first.
    lock.unlock();
    Queue(canonical);
    return nullptr;
  }
  // The build can be long and must not hold up other lookups.
  lock.unlock();
  Build(canonical);
  lock.lock();
  // A failed build or a file still not matching identity gives none here.
  return OpenMatching(slots_[canonical], canonical, identity);
}

void SideIndexes::EnsureIndex(const std::string& path) {
  if (cache_folder_.empty()) return;
  const std::string canonical = Canonical(path);
  DatabaseIdentity identity;
  try {
    identity = IdentityOf(File::OpenRead(canonical));
  } catch (const IoError&) {
    return;  // a database that cannot be read is scanned, and reports it there
  }
  // Only these two formats get an index; any other is left to be scanned.
  if (identity.format != kFormatApartments && identity.format != kFormatApartmentsWin) return;
  Find(canonical, identity);
}

void SideIndexes::Build(const std::string& canonical) {
  try {
    MakeFolders(cache_folder_);
    BuildSideIndex(canonical, IndexPathOf(canonical), &stopping_);
  } catch (const IoError&) {
    // An unreadable database or an unwritable cache: its searches scan.
  } catch (const std::bad_alloc&) {
  }
}

void SideIndexes::Queue(const std::string& canonical) {
  std::lock_guard lock(mutex_);
  // Once the destructor has begun, nothing is queued and no thread is started.
  if (stopping_) return;
  // Still holds the path being built, so a second request for it is dropped.
  for (const std::string& queued : queue_)
    if (queued == canonical) return;
  queue_.push_back(canonical);
  if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  wake_.notify_one();
}

void SideIndexes::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    const std::string canonical = queue_.front();
    busy_ = true;
    lock.unlock();
    Build(canonical);
    lock.lock();
    // Popped only after the build, which keeps duplicates out while it runs.
    queue_.pop_front();
    busy_ = false;
    idle_.notify_all();
  }
  // Lets a WaitIdle caller return once stopping, whatever is left queued.
  busy_ = false;
  idle_.notify_all();
}

void SideIndexes::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && !busy_); });
}

std::string UserCacheFolder(const char* xdg_cache_home, const char* home) {
  if (xdg_cache_home != nullptr && xdg_cache_home[0] == '/')
    return std::string(xdg_cache_home) + (std::strlen(xdg_cache_home) > 1 ? "/abonix/" : "abonix/");
  if (home != nullptr && home[0] == '/') {
    std::string folder = home;
    if (folder.back() != '/') folder.push_back('/');
    return folder + ".cache/abonix/";
  }
  return {};
}

}  // namespace abonix
