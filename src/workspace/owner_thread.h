#pragma once
// The thread that owns the workspace (the windows' thread), as a search running on its own thread
// reaches it: Post runs a task there later. Called from any thread; the main window posts through
// its event loop, tests through a queue they run themselves.

#include <functional>

namespace abonix {

class OwnerThread {
 public:
  virtual ~OwnerThread() = default;
  enum class When {
    kSoon,   // as soon as the owner takes events, in the order posted
    kPaced,  // not sooner than a moment after the last task ran, so that a stream of them leaves
             // the owner time to paint and take keys; it may run after a task posted later
  };
  virtual void Post(std::function<void()> task, When when) = 0;
};

}  // namespace abonix
