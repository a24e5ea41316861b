#pragma once
// The statistics window: per database of the catalogue its size, records, time and speed in the
// last search, and the totals. Created once, filled and shown by the main window, which stays
// disabled until `closed()`.

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace abonix {

class TPhoneData;

class StatisticsWindow : public QDialog {
  Q_OBJECT
 public:
  explicit StatisticsWindow(QWidget* parent = nullptr);

  // Refills the grid from the catalogue's figures; does not show the window.
  void Fill(const TPhoneData& catalogue);

  // Esc and the close box close as the button does.
  void reject() override;

 public Q_SLOTS:
  // Hides the window and says so.
  void ButtomClick();

 Q_SIGNALS:
  void closed();

 protected:
  // Fits the window again once its frame is known.
  void showEvent(QShowEvent* event) override;

 private:
  void FitColumns();

  QTableWidget* StringGrid1;
  QPushButton* Button1;
};

}  // namespace abonix
