#include "ui/message_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <cmath>
#include <string>

#include "ui/owned_window.h"
#include "workspace/message_layout.h"

namespace abonix {

namespace {

QStyle::StandardPixmap IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::kWarning:
      return QStyle::SP_MessageBoxWarning;
    case MessageKind::kError:
      return QStyle::SP_MessageBoxCritical;
    case MessageKind::kInformation:
      return QStyle::SP_MessageBoxInformation;
    case MessageKind::kConfirmation:
      return QStyle::SP_MessageBoxQuestion;
  }
  return QStyle::SP_MessageBoxInformation;
}

QRect ToQRect(const MessageRect& r) {
  return QRect(r.left, r.top, r.width, r.height);
}

}  // namespace

MessageDialog::MessageDialog(const QString& text, const QString& caption, MessageKind kind,
                             unsigned buttons, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      buttons_(buttons) {
  setObjectName(QStringLiteral("MessageDialog"));
  // A message over a window that is disabled for a dialog of its own must still take its answer.
  if (parent != nullptr) StayEnabledWithOwner(this);
  setWindowTitle(caption);
  setFont(QApplication::font("QMessageBox"));

  const QFontMetrics metrics(font());
  const int cx = AverageLetterWidth(metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")));
  const int cy = metrics.height();

  const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect screen_rect = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);

  const QString lines = QString::fromStdString(MessageLines(text.toStdString()));
  constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
  // Measured in fractions and rounded up, so that the label, painting at the device's
  // resolution, wraps its lines where they were measured.
  const QRectF text_rect = QFontMetricsF(font()).boundingRect(
      QRectF(0, 0, screen_rect.width() / 2, 0), kTextFlags, lines);

  const std::vector<MessageButtonInfo> chosen = MessageButtonsInOrder(buttons);
  MessageLayoutInput in;
  in.cx = cx;
  in.cy = cy;
  in.text_width = static_cast<int>(std::ceil(text_rect.width()));
  in.text_height = static_cast<int>(std::ceil(text_rect.height()));
  in.icon = true;
  in.button_count = static_cast<int>(chosen.size());
  const MessageLayout layout = LayOutMessage(in);

  auto* image = new QLabel(this);
  image->setObjectName(QStringLiteral("Image"));
  image->setGeometry(ToQRect(layout.icon));
  image->setPixmap(style()->standardIcon(IconOf(kind), nullptr, this).pixmap(kMessageIconSize));

  auto* message = new QLabel(this);
  message->setObjectName(QStringLiteral("Message"));
  message->setTextFormat(Qt::PlainText);
  message->setWordWrap(true);
  message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  message->setText(lines);
  message->setGeometry(ToQRect(layout.text));

  const unsigned default_button = DefaultMessageButton(buttons);
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const MessageButtonInfo& info = chosen[i];
    auto* button = new QPushButton(QString::fromUtf8(info.caption), this);
    button->setObjectName(QString::fromLatin1(info.name));
    button->setGeometry(ToQRect(layout.buttons[i]));
    if (info.flag == default_button) {
      button->setDefault(true);
      button->setFocus();
    }
    const MessageResult result = info.result;
    // Help would show the help context, which is always 0: there is nothing to show.
    if (info.flag != kButtonHelp) {
      connect(button, &QPushButton::clicked, this, [this, result] { Close(result); });
    }
  }

  setFixedSize(layout.client_width, layout.client_height);
  move(screen_rect.left() + (screen_rect.width() - width()) / 2,
       screen_rect.top() + (screen_rect.height() - height()) / 2);
}

MessageResult MessageDialog::Show(QWidget* parent, const QString& text, const QString& caption,
                                  MessageKind kind, unsigned buttons) {
  // The keyboard goes back to the window that had it, also where no window manager hands it back.
  const QPointer<QWidget> active = QApplication::activeWindow();
  MessageDialog dialog(text, caption, kind, buttons, parent);
  dialog.exec();
  if (active) active->activateWindow();
  return dialog.Result();
}

void MessageDialog::reject() {
  // Without a cancel button (no set the program uses) the close box still closes, as Cancel.
  const unsigned cancel = CancelMessageButton(buttons_);
  MessageResult result = kResultCancel;
  for (const MessageButtonInfo& info : MessageButtonsInOrder(cancel)) result = info.result;
  Close(result);
}

void MessageDialog::Close(MessageResult result) {
  result_ = result;
  done(result);
}

}  // namespace abonix
