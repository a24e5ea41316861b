/*
 * Extends QDialog with three things: a closed signal on rejection, taking activation back from a
 * disabled window while shown, and a fixed-size layout of fields over a right-aligned button row,
 * centred on screen.
 */
#include "ui/secondary_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "ui/window_placement.h"

namespace abonix {

// Also runs for Esc and the title bar's close button, so closed follows every rejection.
void SecondaryDialog::reject() {
  QDialog::reject();
  Q_EMIT closed();
}

void SecondaryDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (holds_keyboard_) return;
  // showEvent runs on every show; this flag makes the connection only once.
  holds_keyboard_ = true;
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
    if (!isVisible() || !focused) return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->windowHandle() != focused) continue;
      // Only a disabled window gives the activation back: a message or a dialog of this one
      // keeps it.
      if (!window->isEnabled())
        QTimer::singleShot(0, this, [this] {
          if (isVisible()) activateWindow();
        });
      return;
    }
  });
}

void SecondaryDialog::LayOutFieldsAndButtons(QLayout* fields, QWidget* default_button,
                                             QWidget* cancel_button) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(default_button);
  buttons->addWidget(cancel_button);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  // The dialog takes the layout's size hint and cannot be resized. adjustSize applies that size
  // before centring.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  CentreOnScreen(*this);
}

}  // namespace abonix
