/*
 * Shows the first lines of a parsed CSV table and lets the user pick the record field for each
 * column. The constructor builds a QTableWidget whose extra top row holds one combo box per
 * column, each preset to the field the incoming mapping gives that column. It keeps the boxes in
 * column order. Mapping() reads them back in that order after the dialog closes, together with the
 * header flag given at construction. The result holds one field entry for each column of the
 * preview.
 */
#include "ui/import_preview_dialog.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/accessibility.h"
#include "ui/qt_text.h"
#include "workspace/exchange_files.h"

namespace abonix {

namespace {

// Any separator other than a comma or a tab is named as a semicolon.
QString SeparatorName(char separator) {
  switch (separator) {
    case ',':
      return QStringLiteral("запятая");
    case '\t':
      return QStringLiteral("табуляция");
    default:
      return QStringLiteral("точка с запятой");
  }
}

}  // namespace

ImportPreviewDialog::ImportPreviewDialog(const CsvTable& table, const CsvMapping& mapping,
                                         const QString& file_name, const QString& target,
                                         QWidget* parent)
    : QDialog(parent), header_(mapping.header) {
  setObjectName(QStringLiteral("FImportPreview"));
  setWindowTitle(QStringLiteral("Просмотр импорта - ") + file_name);

  // There is always at least one column, so even a table with no fields gets one field list.
  const int columns = std::max(CsvColumnCount(table), 1);
  const int first = mapping.header ? 1 : 0;
  // first skips the header line. shown goes negative for a table with a header flag and no lines;
  // the row count is clamped to zero below, and the row loop does not run.
  const int shown = std::min(static_cast<int>(table.lines.size()) - first, kPreviewLines);
  // Counts every line past the header, not only the previewed ones: 25 lines with a header give 24
  // here, of which 10 are shown.
  const int data_lines = static_cast<int>(table.lines.size()) - first;
  LabelFile = new QLabel(
      QStringLiteral("Строк с данными: %1. Разделитель: %2.%3")
          .arg(data_lines)
          .arg(SeparatorName(table.separator))
          .arg(mapping.header ? QStringLiteral(" Первая строка - названия столбцов.") : QString()),
      this);
  LabelFile->setObjectName(QStringLiteral("LabelFile"));
  LabelTarget = new QLabel(target, this);
  LabelTarget->setObjectName(QStringLiteral("LabelTarget"));

  // Row 0 holds the field lists; the file's first lines follow.
  TablePreview = new QTableWidget(std::max(shown, 0) + 1, columns, this);
  TablePreview->setObjectName(QStringLiteral("TablePreview"));
  TablePreview->setAccessibleName(QStringLiteral("Первые строки файла"));
  TablePreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TablePreview->setSelectionMode(QAbstractItemView::NoSelection);
  QStringList titles;
  for (int c = 0; c < columns; ++c) {
    // The header titles come from the file's first line only when it is a header line. Otherwise,
    // and for columns past the end of that line, the titles are the 1-based column numbers.
    const std::vector<std::string>& head =
        table.lines.empty() ? std::vector<std::string>{} : table.lines.front();
    titles << (mapping.header && c < static_cast<int>(head.size())
                   ? QString::fromStdString(head[static_cast<std::size_t>(c)])
                   : QString::number(c + 1));
    auto* box = new NamedComboBox(TablePreview);
    box->setObjectName(QStringLiteral("ComboBoxField%1").arg(c + 1));
    // Item data -1 means the column is not imported; every other item carries its field index f.
    box->addItem(QStringLiteral("не импортировать"), -1);
    for (int f = 0; f < kNoteFields; ++f)
      box->addItem(FromUtf8(std::string(kNoteFieldTitles[static_cast<std::size_t>(f)])), f);
    // Columns past the end of the mapping's list start at -1, that is, not imported.
    const int field = c < static_cast<int>(mapping.field_of_column.size())
                          ? mapping.field_of_column[static_cast<std::size_t>(c)]
                          : -1;
    // findData gives -1 for a field that is not in the list; clamping it to 0 selects "не
    // импортировать".
    box->setCurrentIndex(std::max(box->findData(field), 0));
    box->setAccessibleName(QStringLiteral("Поле столбца ") + titles.back());
    TablePreview->setCellWidget(0, c, box);
    // The boxes are stored in column order, which is the order Mapping() turns into
    // field_of_column.
    field_boxes_.push_back(box);
  }
  TablePreview->setHorizontalHeaderLabels(titles);
  QStringList row_titles{QStringLiteral("Поле")};
  // The row titles are the file's own line numbers taken from line_numbers, not the row indexes.
  // Row 0 is titled "Поле".
  for (int r = 0; r < shown; ++r) {
    const std::size_t line = static_cast<std::size_t>(first + r);
    row_titles << QString::number(table.line_numbers[line]);
    const std::vector<std::string>& fields = table.lines[line];
    // A line with fewer fields than columns leaves its last cells empty.
    for (int c = 0; c < columns && c < static_cast<int>(fields.size()); ++c)
      TablePreview->setItem(
          r + 1, c,
          new QTableWidgetItem(QString::fromStdString(fields[static_cast<std::size_t>(c)])));
  }
  TablePreview->setVerticalHeaderLabels(row_titles);
  TablePreview->resizeColumnsToContents();
  TablePreview->horizontalHeader()->setStretchLastSection(true);
  // As wide as the columns want, within the screen.
  int wanted = TablePreview->verticalHeader()->sizeHint().width() + 2 * TablePreview->frameWidth() +
               TablePreview->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The wanted width adds up the row-header width, both frame edges, a scroll bar and every
  // column's width.
  for (int c = 0; c < columns; ++c) wanted += TablePreview->columnWidth(c);
  const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  // The room is 90% of the screen's available width, or 900 when there is no screen.
  const int room = screen != nullptr ? screen->availableGeometry().width() * 9 / 10 : 900;
  // The width is clamped between 560 and the room less 40, and is never under 560. On a screen
  // 1920 wide, the room is 1728, so the cap is 1688: a wanted width of 2000 becomes 1688, and 400
  // becomes 560.
  TablePreview->setMinimumSize(std::clamp(wanted, 560, std::max(room - 40, 560)), 260);

  ButtonImport = new QPushButton(QStringLiteral("&Импортировать"), this);
  ButtonImport->setObjectName(QStringLiteral("ButtonImport"));
  ButtonImport->setDefault(true);
  ButtonCancel = new QPushButton(QStringLiteral("&Отмена"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  connect(ButtonImport, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(LabelTarget, 1);
  buttons->addWidget(ButtonImport);
  buttons->addWidget(ButtonCancel);
  auto* column = new QVBoxLayout(this);
  column->addWidget(LabelFile);
  column->addWidget(TablePreview, 1);
  column->addLayout(buttons);
  if (!field_boxes_.empty()) field_boxes_.front()->setFocus();
  // Called last, so the import button holds the focus when the dialog opens; as the default
  // button, it also takes Enter.
  ButtonImport->setFocus();
}

// Each box's item data converts to -1 or to a field index. The header flag is returned just as it
// came in, because the dialog offers no control to change it.
CsvMapping ImportPreviewDialog::Mapping() const {
  CsvMapping mapping;
  mapping.header = header_;
  for (const QComboBox* box : field_boxes_)
    mapping.field_of_column.push_back(box->currentData().toInt());
  return mapping;
}

}  // namespace abonix
