#pragma once
// An open pop-up list or menu takes its own Enter and Esc: a shortcut those keys would fire (the
// window's search and clear commands) does not fire for a key that arrived while a pop-up was open,
// even when the pop-up closes on the way.

#include <QObject>

namespace abonix {

class PopupKeys : public QObject {
  Q_OBJECT
 public:
  // Watches the whole application for as long as it lives.
  explicit PopupKeys(QObject* parent);
  ~PopupKeys() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The key now being delivered is an Enter or Esc that found a pop-up open.
  bool popup_key_ = false;
};

}  // namespace abonix
