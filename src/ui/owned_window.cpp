/*
 * An event filter owned by the window turns it back on each time it becomes disabled without
 * WA_ForceDisabled, that is, only through its parent; StayEnabledWithOwner installs the filter and
 * corrects the state at once.
 */
#include "ui/owned_window.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace abonix {

namespace {

class EnabledKeeper : public QObject {
 public:
  // Parented to the window, so it is deleted with it.
  explicit EnabledKeeper(QWidget* window) : QObject(window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::EnabledChange) Restore();
    return false;
  }

  // A window disabled only through its parent carries no WA_ForceDisabled.
  void Restore() {
    if (!window_->isEnabled() && !window_->testAttribute(Qt::WA_ForceDisabled)) {
      window_->setEnabled(true);
    }
  }

 private:
  QWidget* window_;
};

}  // namespace

void StayEnabledWithOwner(QWidget* window) {
  auto* keeper = new EnabledKeeper(window);
  window->installEventFilter(keeper);
  // Catches a parent that is disabled already when the filter is installed.
  keeper->Restore();
}

}  // namespace abonix
