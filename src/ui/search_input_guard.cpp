#include "ui/search_input_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace abonix {

SearchInputGuard::SearchInputGuard(std::function<void()> on_escape,
                                   std::vector<QPointer<QWidget>> stoppers, QPointer<QWidget> open,
                                   std::function<void()> on_enter)
    : on_escape_(std::move(on_escape)),
      stoppers_(std::move(stoppers)),
      open_(std::move(open)),
      on_enter_(std::move(on_enter)) {
  QCoreApplication::instance()->installEventFilter(this);
}

SearchInputGuard::~SearchInputGuard() {
  QCoreApplication::instance()->removeEventFilter(this);
}

bool SearchInputGuard::OnStopper(QObject* watched, const QMouseEvent& event) const {
  // The press reaches the window first, then the widget under the pointer.
  QWidget* target = qobject_cast<QWidget*>(watched);
  if (target == nullptr) target = QApplication::widgetAt(event.globalPosition().toPoint());
  for (const QPointer<QWidget>& stopper : stoppers_) {
    if (stopper && target && (target == stopper || stopper->isAncestorOf(target))) return true;
  }
  return false;
}

bool SearchInputGuard::InOpenArea(QObject* watched) const {
  QWidget* target = qobject_cast<QWidget*>(watched);
  return open_ && target && (target == open_ || open_->isAncestorOf(target));
}

bool SearchInputGuard::eventFilter(QObject* watched, QEvent* event) {
  // A message or dialog the command opened (the end of a search, the row cap, an error) is modal:
  // Qt keeps the window behind it from input, and the dialog's own keys and clicks must reach it.
  if (QApplication::activeModalWidget() != nullptr) return false;
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Claimed here so that no menu shortcut fires; the key itself is then held back below.
      event->accept();
      return true;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Escape) {
        on_escape_();
        return true;
      }
      if (!InOpenArea(watched)) return true;
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && on_enter_) {
        on_enter_();
        return true;
      }
      return false;
    }
    case QEvent::KeyRelease:
      return !InOpenArea(watched);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      clicking_ = InOpenArea(watched) || OnStopper(watched, *static_cast<QMouseEvent*>(event));
      return !clicking_;
    case QEvent::MouseButtonRelease: {
      const bool let_through = clicking_;
      // The release reaches the window, then the widget that took the press.
      if (watched->isWidgetType()) clicking_ = false;
      return !let_through;
    }
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

}  // namespace abonix
