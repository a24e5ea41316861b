#pragma once
// The preview of a CSV import: the first lines of the file in a table, each column with the
// record field it goes into (a list above it, "не импортировать" for none), and where the
// records will go. Nothing is written until "&Импортировать"; the mapping then chosen is
// Mapping().

#include <QDialog>
#include <vector>

#include "exchange/csv.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace abonix {

class ImportPreviewDialog : public QDialog {
  Q_OBJECT
 public:
  // file_name is shown in the caption, target says where the records go (UTF-8).
  ImportPreviewDialog(const CsvTable& table, const CsvMapping& mapping, const QString& file_name,
                      const QString& target, QWidget* parent = nullptr);

  CsvMapping Mapping() const;

  // Lines of the file the preview shows.
  static constexpr int kPreviewLines = 10;

 private:
  bool header_;
  QLabel* LabelFile;
  QLabel* LabelTarget;
  QTableWidget* TablePreview;
  std::vector<QComboBox*> field_boxes_;
  QPushButton* ButtonImport;
  QPushButton* ButtonCancel;
};

}  // namespace abonix
