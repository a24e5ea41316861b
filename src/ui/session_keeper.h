#pragma once
// What the main window keeps for the user beyond one run: the open section's unsaved changes
// written to their recovery file every minute and when the session ends, the restore of such
// changes offered at start, and another program's changes to the section's file noticed when the
// window is active again.

#include <QObject>
#include <functional>

class QWidget;

namespace abonix {

class Workspace;

class SessionKeeper : public QObject {
 public:
  // What the keeper needs of the window it serves.
  struct Window {
    QWidget* widget = nullptr;
    // True while the window may ask the user something: no search or loading, no dialog up, no
    // cell being edited.
    std::function<bool()> may_ask;
    // Takes the text of an open cell editor into the grid.
    std::function<void()> end_editing;
  };

  SessionKeeper(Window window, Workspace& ws);

  // The session ends without asking (SIGTERM, SIGHUP): an unsaved section goes to its recovery
  // file, Phone.cfg is written, and the program ends.
  void EndSession();
  // The desktop's logout asks to keep what the user has: the same, but the session manager ends
  // the program; a close after it asks nothing more.
  void CommitSession();
  // The session's end has kept the changes: closing asks nothing.
  bool SessionSaved() const { return session_saved_; }
  // Start-up's offer to restore the changes an earlier run could not save.
  void OfferRecovery();

  // Every minute while an open section has unsaved changes, its recovery file is written.
  static constexpr int kAutosaveMilliseconds = 60000;
  // Rows copied for it per pass of the event loop (well under 100 ms for 200,000 rows' worth).
  static constexpr int kAutosaveRowsPerStep = 2000;

 protected:
  // The window active again: the open section's file may have been changed meanwhile.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Window window_;
  Workspace& ws_;
  bool session_saved_ = false;
  bool activation_check_queued_ = false;
};

}  // namespace abonix
