/*
 * Carries the main window's exchange commands: export, import, print and PDF. Each command first
 * asks window_.idle, runs its file dialog modally over window_.widget and hands the chosen path,
 * in the file system's local encoding, to the workspace. Imports come from the menu or from a file
 * dropped on the grid's viewport, and both paths end in ImportFrom, where a CSV file is previewed
 * and its column mapping can be changed. Export keeps its last choices between runs and writes the
 * formula guard into the preferences. Printing and PDF both draw the workspace's rows through
 * GridPrinter, with the grid's header.
 */
#include "ui/exchange_commands.h"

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
#include "ui/file_dialogs.h"
#include "ui/grid_printer.h"
#include "ui/import_preview_dialog.h"
#include "ui/result_grid.h"
#include "ui/search_input_guard.h"
#include "ui/window_placement.h"
#include "workspace/workspace.h"

namespace abonix {

namespace {

// The print preview's size, at 96 dots per inch.
constexpr int kPreviewWidth = 760, kPreviewHeight = 660;

// Qt path to the file system's local 8-bit encoding, the form the workspace takes paths in.
std::string LocalPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// The files the window takes when dropped: one .csv or .vcf file (any letter case).
QString DroppedFile(const QMimeData* data) {
  // No data, no URLs or more than one file give an empty string, which callers read as nothing to
  // take.
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().constFirst();
  if (!url.isLocalFile()) return {};
  const QString path = url.toLocalFile();
  // Compared in lower case, so "Book.CSV" is taken; the "vcard" suffix is taken as well.
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == QLatin1String("csv") || suffix == QLatin1String("vcf") ||
                 suffix == QLatin1String("vcard")
             ? path
             : QString();
}

}  // namespace

ExchangeCommands::ExchangeCommands(Window window, Workspace& ws, Messenger& messenger)
    : QObject(window.widget), window_(std::move(window)), ws_(ws), messenger_(messenger) {
  AcceptFileDrops();
}

QString ExchangeCommands::DataFolder() const {
  return QFile::decodeName(QByteArray::fromStdString(ws_.Data().ProgramFolder));
}

void ExchangeCommands::NExportClick() {
  // The section list has no records to export.
  if (!window_.idle() || ws_.View() == GridView::kSections) return;
  const GridRect s = window_.grid->Selection();
  ExportDialog options(window_.widget);
  // The guard starts from the preferences, the other boxes from the last export.
  export_choice_.guard_formulas = ws_.GetPreferences().ExportGuardFormulas;
  // The selection is offered when it starts at row 1 or lower and Bottom is not above Top: Top 3,
  // Bottom 5 offers it, Top 0 does not.
  options.SetChoice(export_choice_, s.Top >= 1 && s.Bottom >= s.Top);
  if (ExecModal(options, *window_.widget) != QDialog::Accepted) return;
  export_choice_ = options.Choice();
  // The preferences are written only when the guard changed.
  if (export_choice_.guard_formulas != ws_.GetPreferences().ExportGuardFormulas) {
    Preferences preferences = ws_.GetPreferences();
    preferences.ExportGuardFormulas = export_choice_.guard_formulas;
    ws_.SetPreferences(preferences);
  }
  const bool csv = export_choice_.format == ExportFormat::kCsv;
  // Owned by unique_ptr and deleted on return, so each export starts a new dialog in the data
  // folder.
  std::unique_ptr<QFileDialog> dialog(NewFileDialog(
      *window_.widget, "ExportDialog1", QStringLiteral("Файл для экспорта"),
      QFileDialog::AcceptSave,
      {csv ? QStringLiteral("Таблица CSV (*.csv)") : QStringLiteral("Карточки vCard (*.vcf)"),
       QStringLiteral("Все файлы (*)")},
      DataFolder()));
  dialog->setDefaultSuffix(csv ? QStringLiteral("csv") : QStringLiteral("vcf"));
  if (ExecModal(*dialog, *window_.widget) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
    return;
  ws_.ExportRows(LocalPath(dialog->selectedFiles().constFirst()), export_choice_, s.Top, s.Bottom);
}

void ExchangeCommands::NImportClick() {
  if (!window_.idle()) return;
  std::unique_ptr<QFileDialog> dialog(NewFileDialog(
      *window_.widget, "ImportDialog1", QStringLiteral("Импорт из файла"), QFileDialog::AcceptOpen,
      {QStringLiteral("Таблицы CSV и карточки vCard (*.csv *.CSV *.vcf *.VCF *.vcard)"),
       QStringLiteral("Все файлы (*)")},
      DataFolder()));
  if (ExecModal(*dialog, *window_.widget) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
    return;
  ImportFrom(dialog->selectedFiles().constFirst());
}

void ExchangeCommands::ImportFrom(const QString& path) {
  if (!window_.idle()) return;
  const std::string local = LocalPath(path);
  ImportFile file = ws_.ReadImportFile(local);
  // Only a CSV file read without error is previewed; a vCard file, or one read with an error, goes
  // on to ImportRecords as read.
  if (file.error.empty() && !file.vcard) {
    ImportPreviewDialog preview(file.table, file.mapping, QFileInfo(path).fileName(),
                                QString::fromStdString(ws_.ImportTargetText(local)),
                                window_.widget);
    // Cancelling the preview imports nothing.
    if (ExecModal(preview, *window_.widget) != QDialog::Accepted) return;
    file.mapping = preview.Mapping();
  }
  // Into an open section the rows go through add_rows, which keeps the view; otherwise the grid's
  // sort column is reset before the rows change.
  if (ws_.ImportsIntoOpenSection()) {
    window_.add_rows([&] { return ws_.ImportRecords(file, local); });
  } else {
    window_.grid->SetSortColumn(-1);
    SearchInputGuard guard([] {});
    ws_.ImportRecords(file, local);
  }
}

namespace {

// Takes the drag events of the grid's viewport before the view does.
class FileDropFilter : public QObject {
 public:
  FileDropFilter(QObject* parent, std::function<bool()> idle,
                 std::function<void(const QString&)> import)
      : QObject(parent), idle_(std::move(idle)), import_(std::move(import)) {}

  // Drag events are consumed (true) so the view never sees them; every other event passes on
  // (false).
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both kinds.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Accepting tells the source a drop is possible here; otherwise the cursor shows it is
        // not.
        if (idle_() && !DroppedFile(drag->mimeData()).isEmpty())
          drag->acceptProposedAction();
        else
          drag->ignore();
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        // A drop made while busy or carrying an unsuitable file is consumed without being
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

void ExchangeCommands::AcceptFileDrops() {
  // Item views receive drag events on their viewport, so the filter goes there.
  QWidget* viewport = window_.grid->viewport();
  viewport->setAcceptDrops(true);
  // The filter is parented to the viewport and deleted with it.
  viewport->installEventFilter(new FileDropFilter(
      viewport, [this] { return window_.idle(); },
      [this](const QString& path) { ImportFrom(path); }));
}

void ExchangeCommands::NPrintClick() {
  if (!window_.idle()) return;
  // HighResolution prints at the printer's own resolution rather than the screen's.
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Абоникс"));
  // list lives on this stack frame and is captured by reference; ExecModal returns before the
  // frame ends, so every paintRequested during the preview finds it.
  const GridPrinter list(ws_.Rows(), *window_.grid->horizontalHeader(),
                         QString::fromStdString(ws_.PrintTitle()));
  QPrintPreviewDialog preview(&printer, window_.widget);
  preview.setObjectName(QStringLiteral("FPrintPreview"));
  preview.setWindowTitle(QStringLiteral("Печать"));
  // The preview emits paintRequested whenever it needs its pages again, for example after a page
  // setup change, and Print is run each time.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [&list](QPrinter* p) { list.Print(*p); });
  // The 96-dpi size scaled to the screen of the main window.
  preview.resize(ScaledToScreen(*window_.widget, kPreviewWidth),
                 ScaledToScreen(*window_.widget, kPreviewHeight));
  ExecModal(preview, *window_.widget);
}

void ExchangeCommands::NPdfClick() {
  if (!window_.idle()) return;
  std::unique_ptr<QFileDialog> dialog(NewFileDialog(
      *window_.widget, "PdfDialog1", QStringLiteral("Файл PDF"), QFileDialog::AcceptSave,
      {QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("Все файлы (*)")}, DataFolder()));
  dialog->setDefaultSuffix(QStringLiteral("pdf"));
  if (ExecModal(*dialog, *window_.widget) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
    return;
  const QString path = dialog->selectedFiles().constFirst();
  // The path in the message is in the local encoding used for the file.
  if (!PrintPdf(path)) messenger_.ShowError("Не удалось записать файл " + LocalPath(path) + ".");
}

bool ExchangeCommands::PrintPdf(const QString& path) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setDocName(QStringLiteral("Абоникс"));
  // The same rows, header and title as in the print preview; Print's result is the answer.
  return GridPrinter(ws_.Rows(), *window_.grid->horizontalHeader(),
                     QString::fromStdString(ws_.PrintTitle()))
      .Print(printer);
}

}  // namespace abonix
