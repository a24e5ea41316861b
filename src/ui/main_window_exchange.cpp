// The main window's exchange commands: export to CSV or vCard, import of a CSV or vCard file
// (from the menu or dropped on the window, a CSV file previewed first), printing the grid with a
// preview, and the grid as a PDF file.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTreeView>
#include <functional>

#include "text/messenger.h"
#include "ui/export_dialog.h"
#include "ui/file_type_names.h"
#include "ui/grid_printer.h"
#include "ui/import_preview_dialog.h"
#include "ui/main_window.h"
#include "ui/result_grid.h"
#include "ui/search_input_guard.h"
#include "ui/window_placement.h"

namespace abonix {

namespace {

// The file dialogs of the exchange commands, as big as the window's others.
constexpr int kFileDialogWidth = 760, kFileDialogHeight = 460;

// Turns the path into the file system's local 8-bit encoding, which the workspace's std::string
// paths expect.
std::string LocalPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// The files the window takes when dropped: one .csv or .vcf file (any letter case).
QString DroppedFile(const QMimeData* data) {
  // Only a drop of exactly one URL counts, so two files dropped together give an empty path and
  // nothing is taken.
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().constFirst();
  // A remote URL, such as a link dragged from a browser, is refused.
  if (!url.isLocalFile()) return {};
  const QString path = url.toLocalFile();
  // The suffix is compared in lower case, so "Book.CSV" is taken like "book.csv".
  // QFileInfo::suffix takes only the last part, so "a.tar.csv" gives "csv".
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == QLatin1String("csv") || suffix == QLatin1String("vcf") ||
                 suffix == QLatin1String("vcard")
             ? path
             : QString();
}

}  // namespace

// Returns exec()'s answer, QDialog::Accepted or Rejected, which every caller here checks before it
// acts.
int MainWindow::ExecModal(QDialog& dialog) {
  const int result = dialog.exec();
  // The keyboard goes back to this window, also where no window manager hands it back.
  activateWindow();
  return result;
}

// The dialog is parented to this window but handed to the caller to delete; each caller here holds
// it in a unique_ptr. accept_mode is a QFileDialog::AcceptMode passed as an int.
QFileDialog* MainWindow::ExchangeFileDialog(const char* name, const QString& title, int accept_mode,
                                            const QStringList& filters) {
  const auto mode = static_cast<QFileDialog::AcceptMode>(accept_mode);
  auto* dialog = new QFileDialog(this);
  dialog->setObjectName(QString::fromLatin1(name));
  dialog->setWindowTitle(title);
  // Where the save dialog starts too: the data folder.
  dialog->setDirectory(QFile::decodeName(QByteArray::fromStdString(ws_.Data().ProgramFolder)));
  dialog->setAcceptMode(mode);
  dialog->setNameFilters(filters);
  // An open dialog accepts only a file that exists; a save dialog keeps the default file mode so a
  // new name can be typed.
  if (mode == QFileDialog::AcceptOpen) dialog->setFileMode(QFileDialog::ExistingFile);
  UseFileTypeNames(*dialog);
  dialog->resize(ScaledToScreen(*this, kFileDialogWidth), ScaledToScreen(*this, kFileDialogHeight));
  // Only a dialog with a child tree view of that name gets its columns fitted to their contents;
  // otherwise this step is skipped.
  if (auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView")))
    details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  return dialog;
}

// Refused while a search runs and in the section list.
void MainWindow::NExportClick() {
  if (!Idle() || ws_.View() == GridView::kSections) return;
  const GridRect s = StringGrid1->Selection();
  ExportDialog options(this);
  // export_choice_ keeps the format and the other options between exports. The formula guard is
  // read from the preferences each time, so the dialog shows what is stored now.
  export_choice_.guard_formulas = ws_.GetPreferences().ExportGuardFormulas;
  // The second argument says whether rows are selected. For example, Top 3 and Bottom 5 gives
  // true, while Top 0 gives false.
  options.SetChoice(export_choice_, s.Top >= 1 && s.Bottom >= s.Top);
  if (ExecModal(options) != QDialog::Accepted) return;
  export_choice_ = options.Choice();
  // The preferences are written only when the user changed the formula option in this dialog.
  if (export_choice_.guard_formulas != ws_.GetPreferences().ExportGuardFormulas) {
    Preferences preferences = ws_.GetPreferences();
    preferences.ExportGuardFormulas = export_choice_.guard_formulas;
    ws_.SetPreferences(preferences);
  }
  const bool csv = export_choice_.format == ExportFormat::kCsv;
  std::unique_ptr<QFileDialog> dialog(ExchangeFileDialog(
      "ExportDialog1", QStringLiteral("Файл для экспорта"), QFileDialog::AcceptSave,
      {csv ? QStringLiteral("Таблица CSV (*.csv)") : QStringLiteral("Карточки vCard (*.vcf)"),
       QStringLiteral("Все файлы (*)")}));
  // Added when the user types a name without a suffix, so "list" becomes "list.csv" or "list.vcf".
  dialog->setDefaultSuffix(csv ? QStringLiteral("csv") : QStringLiteral("vcf"));
  if (ExecModal(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
  // The selection's rows are passed whatever the choice; export_choice_ tells the workspace
  // whether to use them.
  ws_.ExportRows(LocalPath(dialog->selectedFiles().constFirst()), export_choice_, s.Top, s.Bottom);
}

void MainWindow::NImportClick() {
  if (!Idle()) return;
  std::unique_ptr<QFileDialog> dialog(ExchangeFileDialog(
      "ImportDialog1", QStringLiteral("Импорт из файла"), QFileDialog::AcceptOpen,
      {QStringLiteral("Таблицы CSV и карточки vCard (*.csv *.CSV *.vcf *.VCF *.vcard)"),
       QStringLiteral("Все файлы (*)")}));
  if (ExecModal(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
  ImportFrom(dialog->selectedFiles().constFirst());
}

// A CSV file read without error is previewed so the user can adjust its column mapping. A vCard
// file, or a file with an error, goes straight to ImportRecords. Cancelling the preview imports
// nothing.
void MainWindow::ImportFrom(const QString& path) {
  if (!Idle()) return;
  const std::string local = LocalPath(path);
  ImportFile file = ws_.ReadImportFile(local);
  if (file.error.empty() && !file.vcard) {
    ImportPreviewDialog preview(file.table, file.mapping, QFileInfo(path).fileName(),
                                QString::fromStdString(ws_.ImportTargetText(local)), this);
    if (ExecModal(preview) != QDialog::Accepted) return;
    file.mapping = preview.Mapping();
  }
  const bool into_section = ws_.ImportsIntoOpenSection();
  bool imported = false;
  // Into an open section the view is kept and, on success, the last row is shown. Otherwise the
  // sort column is reset to -1, and a SearchInputGuard is held while the records go in.
  if (into_section) {
    KeepingView([&] { imported = ws_.ImportRecords(file, local); });
    if (imported) ShowLastRow();
  } else {
    StringGrid1->SetSortColumn(-1);
    SearchInputGuard guard([] {});
    imported = ws_.ImportRecords(file, local);
  }
  // Runs whether or not the import succeeded, on both paths.
  CatalogueReloaded();
}

namespace {

// Takes the drag events of the grid's viewport before the view does.
class FileDropFilter : public QObject {
 public:
  FileDropFilter(QObject* parent, std::function<bool()> idle,
                 std::function<void(const QString&)> import)
      : QObject(parent), idle_(std::move(idle)), import_(std::move(import)) {}

  // Drag and drop events are always consumed here by returning true, so the view never handles
  // them; every other event passes on.
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // A DragEnter event is a QDragMoveEvent too, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (idle_() && !DroppedFile(drag->mimeData()).isEmpty())
          drag->acceptProposedAction();
        else
          drag->ignore();
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        // A drop of an unsuitable file, or one made while busy, is swallowed without being
        // accepted.
        if (path.isEmpty() || !idle_()) return true;
        drop->acceptProposedAction();
        // The drag's source waits for the drop to end: the import runs once it has.
        QMetaObject::invokeMethod(
            this, [import = import_, path] { import(path); }, Qt::QueuedConnection);
        return true;
      }
      default:
        return false;
    }
  }

 private:
  std::function<bool()> idle_;
  std::function<void(const QString&)> import_;
};

}  // namespace

// The filter is parented to the viewport and is deleted with it. A drop is taken only while the
// window is enabled, so nothing is imported before start-up has ended.
void MainWindow::AcceptFileDrops() {
  QWidget* viewport = StringGrid1->viewport();
  viewport->setAcceptDrops(true);
  viewport->installEventFilter(new FileDropFilter(
      viewport, [this] { return Idle() && isEnabled(); },
      [this](const QString& path) { ImportFrom(path); }));
}

// The preview may emit paintRequested several times, once for each refresh. Each time it prints
// from the same list, which is built once and outlives the preview because both are locals of this
// call.
void MainWindow::NPrintClick() {
  if (!Idle()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Абоникс"));
  const GridPrinter list(ws_.Rows(), *StringGrid1->horizontalHeader(),
                         QString::fromStdString(ws_.PrintTitle()));
  QPrintPreviewDialog preview(&printer, this);
  preview.setObjectName(QStringLiteral("FPrintPreview"));
  preview.setWindowTitle(QStringLiteral("Печать"));
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [&list](QPrinter* p) { list.Print(*p); });
  preview.resize(ScaledToScreen(*this, kFileDialogWidth),
                 ScaledToScreen(*this, kFileDialogHeight + 200));
  ExecModal(preview);
}

void MainWindow::NPdfClick() {
  if (!Idle()) return;
  std::unique_ptr<QFileDialog> dialog(ExchangeFileDialog(
      "PdfDialog1", QStringLiteral("Файл PDF"), QFileDialog::AcceptSave,
      {QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("Все файлы (*)")}));
  dialog->setDefaultSuffix(QStringLiteral("pdf"));
  if (ExecModal(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
  const QString path = dialog->selectedFiles().constFirst();
  // Shown when PrintPdf returns false.
  if (!PrintPdf(path)) messenger_.ShowError("Не удалось записать файл " + LocalPath(path) + ".");
}

// Returns GridPrinter::Print's result for a PDF printer writing to path; false means the file was
// not written.
bool MainWindow::PrintPdf(const QString& path) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setDocName(QStringLiteral("Абоникс"));
  return GridPrinter(ws_.Rows(), *StringGrid1->horizontalHeader(),
                     QString::fromStdString(ws_.PrintTitle()))
      .Print(printer);
}

}  // namespace abonix
