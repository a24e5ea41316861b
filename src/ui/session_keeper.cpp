#include "ui/session_keeper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "workspace/workspace.h"

namespace abonix {

SessionKeeper::SessionKeeper(Window window, Workspace& ws)
    : QObject(window.widget), window_(std::move(window)), ws_(ws) {
  window_.widget->installEventFilter(this);
  // The copy is taken a few thousand rows per pass of the event loop: the window stays live.
  auto* autosave_steps = new QTimer(this);
  connect(autosave_steps, &QTimer::timeout, this, [this, autosave_steps] {
    if (!ws_.AutosaveStep(kAutosaveRowsPerStep)) autosave_steps->stop();
  });
  auto* autosave = new QTimer(this);
  connect(autosave, &QTimer::timeout, this, [this, autosave_steps] {
    if (!ws_.SearchRunning() && ws_.Autosave()) autosave_steps->start(0);
  });
  autosave->start(kAutosaveMilliseconds);
}

bool SessionKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_.widget || event->type() != QEvent::ActivationChange ||
      !window_.widget->isActiveWindow() || activation_check_queued_)
    return false;
  // Asked once the activation has ended, never from within it.
  activation_check_queued_ = true;
  QTimer::singleShot(0, this, [this] {
    activation_check_queued_ = false;
    if (window_.widget->isActiveWindow() && window_.may_ask()) ws_.WindowActivated();
  });
  return false;
}

void SessionKeeper::EndSession() {
  ws_.RequestStop();
  CommitSession();
  // Every event loop ends, a message's own among them: nothing more is asked.
  QCoreApplication::exit(0);
}

void SessionKeeper::CommitSession() {
  window_.end_editing();
  ws_.EndSession();
  session_saved_ = true;
}

void SessionKeeper::OfferRecovery() {
  if (ws_.SearchRunning() || !ws_.OfferRecovery()) return;
  // The keys go to the restored section, as after opening one.
  window_.widget->raise();
  window_.widget->activateWindow();
}

}  // namespace abonix
