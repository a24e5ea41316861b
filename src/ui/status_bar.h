#pragma once
// The main window's status bar `StatusBar1`: panel 0 the search state, panel 1 the found count,
// panel 2 under the progress bar `ProgressBar1`, which shows only while a search runs.

#include <QStatusBar>

class QLabel;
class QProgressBar;

namespace abonix {

class StatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit StatusBar(QWidget* parent);

  // Sets a panel's text and repaints the bar at once: a long command shows its progress. A new
  // text reaches assistive technology as a change of the panel's name.
  void SetPanelText(int panel, const QString& text);
  // While set, what changes is painted with the rest of the window when it next takes events,
  // not at once: for code that returns to the event loop right after (a repaint at once paints
  // everything else that waits too, the grid included).
  void SetPaintLater(bool later) { paint_later_ = later; }
  bool PaintLater() const { return paint_later_; }
  QString PanelText(int panel) const;
  // Panel widths follow the screen: design widths × dots per inch / 96.
  void ScalePanels(qreal dots_per_inch);

  void ShowProgressBar(bool visible);
  void SetProgress(int percent);
  QProgressBar* ProgressBar1() const { return progress_; }

 Q_SIGNALS:
  // Panel 2, which holds the offer of something similar when a search found nothing, was
  // clicked.
  void offerClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* panels_[3] = {};
  QProgressBar* progress_ = nullptr;
  bool paint_later_ = false;

  // widget painted at once, or later (see SetPaintLater).
  void Paint(QWidget* widget) const;
};

}  // namespace abonix
