#pragma once
// The thread that owns the workspace (the windows' thread), as a search running on its own thread
// reaches it: Post runs a task there later, in the order posted. Called from any thread; the main
// window posts through its event loop, tests through a queue they run themselves.

#include <functional>

namespace abonix {

class OwnerThread {
 public:
  virtual ~OwnerThread() = default;
  virtual void Post(std::function<void()> task) = 0;
};

}  // namespace abonix
