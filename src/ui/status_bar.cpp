#include "ui/status_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

namespace abonix {

namespace {
constexpr int kDesignWidths[2] = {123, 125};
constexpr int kThirdPanelWidth = 50;
// The longest texts of the two panels: the search state, and the count of rows copied so far.
constexpr const char* kWidestTexts[2] = {" Поиск завершен", " Копирование 9999999"};
}  // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusBar1"));
  setSizeGripEnabled(false);
  for (int i = 0; i < 2; ++i) {
    panels_[i] = new QLabel(this);
    panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panels_[i]->setFrameShape(QFrame::Panel);
    panels_[i]->setFrameShadow(QFrame::Sunken);
    addWidget(panels_[i]);
  }
  // The third panel stretches to the right end; the progress bar lies over it.
  panels_[2] = new QLabel(this);
  panels_[2]->setObjectName(QStringLiteral("StatusPanel2"));
  panels_[2]->setMinimumWidth(kThirdPanelWidth);
  auto* third = new QHBoxLayout(panels_[2]);
  third->setContentsMargins(1, 1, 1, 1);
  progress_ = new QProgressBar(panels_[2]);
  progress_->setObjectName(QStringLiteral("ProgressBar1"));
  progress_->setRange(0, 100);
  progress_->setTextVisible(false);
  progress_->setAccessibleName(QStringLiteral("Ход поиска"));
  progress_->setMaximumHeight(fontMetrics().height());
  progress_->hide();
  third->addWidget(progress_);
  addWidget(panels_[2], 1);
  panels_[2]->installEventFilter(this);
  // Room under the sunken panels, so that their lower edges show.
  setMinimumHeight(panels_[0]->sizeHint().height() + 4);
  ScalePanels(96);
}

void StatusBar::ScalePanels(qreal dots_per_inch) {
  for (int i = 0; i < 2; ++i) {
    // A framed label keeps half an x of room before its text.
    const QFontMetrics metrics = panels_[i]->fontMetrics();
    const int need = metrics.horizontalAdvance(QString::fromUtf8(kWidestTexts[i])) +
                     metrics.horizontalAdvance(QLatin1Char('x')) / 2 +
                     2 * panels_[i]->frameWidth() + 1;
    panels_[i]->setFixedWidth(
        std::max(static_cast<int>(kDesignWidths[i] * dots_per_inch) / 96, need));
  }
}

void StatusBar::Paint(QWidget* widget) const {
  if (paint_later_)
    widget->update();
  else
    widget->repaint();
}

void StatusBar::SetPanelText(int panel, const QString& text) {
  if (panels_[panel]->text() == text) return;
  // A label tells assistive technology of its new text by itself; a panel must keep its name its
  // text (no accessible name of its own) for that.
  panels_[panel]->setText(text);
  if (panel == 2) {
    panels_[2]->setCursor(text.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    panels_[2]->setToolTip(text);
  }
  Paint(this);
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panels_[2] && event->type() == QEvent::MouseButtonRelease &&
      !panels_[2]->text().isEmpty())
    Q_EMIT offerClicked();
  return QStatusBar::eventFilter(watched, event);
}

QString StatusBar::PanelText(int panel) const {
  return panels_[panel]->text();
}

void StatusBar::ShowProgressBar(bool visible) {
  progress_->setVisible(visible);
  Paint(this);
}

void StatusBar::SetProgress(int percent) {
  if (progress_->value() == percent) return;
  // The bar repaints itself at once for a new value unless its updates are off.
  progress_->setUpdatesEnabled(!paint_later_);
  progress_->setValue(percent);
  progress_->setUpdatesEnabled(true);
  Paint(progress_);
}

}  // namespace abonix
