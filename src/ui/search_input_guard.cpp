#include "ui/search_input_guard.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace abonix {

SearchInputGuard::SearchInputGuard(std::function<void()> on_escape)
    : on_escape_(std::move(on_escape)) {
  QCoreApplication::instance()->installEventFilter(this);
}

SearchInputGuard::~SearchInputGuard() {
  QCoreApplication::instance()->removeEventFilter(this);
}

bool SearchInputGuard::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Claimed here so that no menu shortcut fires; the key itself is then held back below.
      event->accept();
      return true;
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) on_escape_();
      return true;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

}  // namespace abonix
