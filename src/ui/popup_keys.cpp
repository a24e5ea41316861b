#include "ui/popup_keys.h"

#include <QApplication>
#include <QKeyEvent>

namespace abonix {

PopupKeys::PopupKeys(QObject* parent) : QObject(parent) {
  QCoreApplication::instance()->installEventFilter(this);
}

PopupKeys::~PopupKeys() {
  QCoreApplication::instance()->removeEventFilter(this);
}

bool PopupKeys::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // Every key press asks first whether a widget takes it; the pop-up may close while it is
      // asked, so what counts is whether one was open when the key arrived.
      const int key = static_cast<QKeyEvent*>(event)->key();
      const bool enter_or_esc =
          key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
      if (!popup_key_ || !enter_or_esc)
        popup_key_ = enter_or_esc && QApplication::activePopupWidget() != nullptr;
      return false;
    }
    case QEvent::KeyRelease:
      popup_key_ = false;
      return false;
    case QEvent::Shortcut:
      return popup_key_;
    default:
      return false;
  }
}

}  // namespace abonix
