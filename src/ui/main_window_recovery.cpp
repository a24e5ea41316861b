// The main window and what outlives it: another program's changes to the open section's file
// seen when the window is active again, the session's end, and the restore offered at start.

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include "ui/main_commands.h"
#include "ui/main_window.h"
#include "ui/result_grid.h"

namespace abonix {

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow() || activation_check_queued_)
    return;
  // Asked once the activation has ended, never from within it.
  activation_check_queued_ = true;
  QTimer::singleShot(0, this, [this] {
    activation_check_queued_ = false;
    if (isActiveWindow() && isEnabled() && Idle() && !QApplication::activeModalWidget() &&
        !StringGrid1->Editing())
      ws_.WindowActivated();
  });
}

void MainWindow::SectionRenamed(const std::string&) {
  commands_->UpdateCommandStates();
}

void MainWindow::EndSession() {
  ws_.RequestStop();
  StringGrid1->EndEditing();
  ws_.EndSession();
  session_saved_ = true;
  // Every event loop ends, a message's own among them: nothing more is asked.
  QCoreApplication::exit(0);
}

void MainWindow::CommitSession() {
  StringGrid1->EndEditing();
  ws_.EndSession();
  session_saved_ = true;
}

void MainWindow::OfferRecovery() {
  if (!Idle() || !ws_.OfferRecovery()) return;
  // The keys go to the restored section, as after opening one.
  raise();
  activateWindow();
}

}  // namespace abonix
