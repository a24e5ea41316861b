#pragma once
// The side indexes of the apartment directories the program searches, kept in a cache folder:
// each opened once and kept mapped, checked against its database before every use, and built
// when it is missing or older than its database, either at once (a command-line search, which
// would otherwise scan every time) or on a thread of their own, so that no search ever waits for
// one: until an index is ready its database is scanned.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "search/side_index.h"

namespace abonix {

class SideIndexes {
 public:
  enum class Building { kAtOnce, kInBackground };

  // cache_folder ends in "/"; it is created when an index is first written.
  SideIndexes(std::string cache_folder, Building building);
  SideIndexes(const SideIndexes&) = delete;
  SideIndexes& operator=(const SideIndexes&) = delete;
  // Stops the builder (within the block it reads) and waits for it.
  ~SideIndexes();

  // The index of the database at path in the state identity gives (the file as the search has
  // it open), or none. A missing or older index is built once for that state: at once, or on the
  // builder thread (then none is given now). Never raises: an index that cannot be built or
  // written leaves the database to be scanned.
  std::shared_ptr<const SideIndex> Find(const std::string& path, const DatabaseIdentity& identity);

  // Builds the index of the database at path unless one matches the file as it is now: at once,
  // or queued for the builder thread. For a caller that knows which databases will be searched.
  void EnsureIndex(const std::string& path);

  // Waits until the builder thread has nothing left to build.
  void WaitIdle();

  // Where the index of the database at path lies: a name made from its whole path.
  std::string IndexPathOf(const std::string& path) const;
  const std::string& cache_folder() const { return cache_folder_; }

 private:
  struct Slot {
    std::shared_ptr<const SideIndex> index;
    DatabaseIdentity built_for;  // the state a build was last asked for
    bool build_asked = false;
  };
  // The index file of canonical, when it matches identity (mutex_ held).
  std::shared_ptr<const SideIndex> OpenMatching(Slot& slot, const std::string& canonical,
                                                const DatabaseIdentity& identity);
  void Build(const std::string& canonical);
  void Queue(const std::string& canonical);
  void Work();

  const std::string cache_folder_;
  const Building building_;
  std::mutex mutex_;
  std::map<std::string, Slot> slots_;
  std::deque<std::string> queue_;
  bool busy_ = false;
  std::atomic<bool> stopping_ = false;
  std::condition_variable wake_, idle_;
  std::thread worker_;
};

// The user's cache folder of the program: $XDG_CACHE_HOME/abonix/ when that is an absolute path,
// else $HOME/.cache/abonix/; empty when neither is known. Ends in "/".
std::string UserCacheFolder(const char* xdg_cache_home, const char* home);

}  // namespace abonix
