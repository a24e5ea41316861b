/*
 * Implements Messenger for the windowed program: messages go to the message dialog over the parent
 * window, log lines to the function given at construction.
 */
#include "ui/dialog_messenger.h"

#include <utility>

#include "ui/message_dialog.h"

namespace abonix {

DialogMessenger::DialogMessenger(QWidget* parent, LogFunction log)
    : parent_(parent), log_(std::move(log)) {}

MessageResult DialogMessenger::ShowMessage(const std::string& text, const std::string& caption,
                                           MessageKind kind, unsigned buttons) {
  // A deleted parent leaves parent_ null, and the dialog then gets no parent.
  return MessageDialog::Show(parent_.data(), QString::fromStdString(text),
                             QString::fromStdString(caption), kind, buttons);
}

void DialogMessenger::Log(const std::string& line) {
  // With no log function, lines are dropped.
  if (log_) log_(line);
}

}  // namespace abonix
