#pragma once
// The one message dialog: a text, a caption, a kind with its standard icon and a set of buttons;
// it gives back the result of the button that closed it. Help does not close it.

#include <QDialog>
#include <QString>

#include "text/messenger.h"

namespace abonix {

class MessageDialog : public QDialog {
  Q_OBJECT
 public:
  // CR, CR LF and LF in `text` break lines.
  MessageDialog(const QString& text, const QString& caption, MessageKind kind, unsigned buttons,
                QWidget* parent = nullptr);

  // Shows the message modally and gives the result of the button that closed it.
  static MessageResult Show(QWidget* parent, const QString& text, const QString& caption,
                            MessageKind kind, unsigned buttons);

  // The result of the button that closed the dialog; Cancel until one did.
  MessageResult Result() const { return result_; }

  // Esc and the close box press the cancel button.
  void reject() override;

 private:
  void Close(MessageResult result);

  unsigned buttons_;
  MessageResult result_ = kResultCancel;
};

}  // namespace abonix
