#pragma once
// The program's Messenger: messages in the message dialog over a window, log lines to whoever
// keeps the console log.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "text/messenger.h"

namespace abonix {

class DialogMessenger : public Messenger {
 public:
  using LogFunction = std::function<void(const std::string&)>;

  // `parent` is the window the dialogs appear over (may be null); `log` receives the log lines
  // (UTF-8) and may be empty until the console exists.
  explicit DialogMessenger(QWidget* parent = nullptr, LogFunction log = {});

  void SetParentWidget(QWidget* parent) { parent_ = parent; }

  MessageResult ShowMessage(const std::string& text, const std::string& caption, MessageKind kind,
                            unsigned buttons) override;
  void Log(const std::string& line) override;

 private:
  QPointer<QWidget> parent_;
  LogFunction log_;
};

}  // namespace abonix
