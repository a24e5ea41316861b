#pragma once
// The main window's exchange commands: export to CSV or vCard, import of a CSV or vCard file
// (from the menu or dropped on the grid, a CSV file previewed first), printing the grid with a
// preview, and the grid as a PDF file.

#include <QObject>
#include <QString>
#include <functional>

#include "workspace/exchange_files.h"

class QWidget;

namespace abonix {

class Messenger;
class ResultGrid;
class Workspace;

class ExchangeCommands : public QObject {
 public:
  // What the commands need of the window they serve.
  struct Window {
    QWidget* widget = nullptr;  // the parent of the dialogs; the keyboard goes back to it
    ResultGrid* grid = nullptr;
    // True while a command may run: no search fills the grid, no dialog is up.
    std::function<bool()> idle;
    // Runs change, which adds rows to the open section (true when it did): the view stays where it
    // was, and the last row is shown.
    std::function<void(const std::function<bool()>& change)> add_rows;
  };

  ExchangeCommands(Window window, Workspace& ws, Messenger& messenger);

  void NExportClick();  // "Экспорт..."
  void NImportClick();  // "Импорт..."
  void NPrintClick();   // "Печать..."
  void NPdfClick();     // "Экспорт в PDF..."
  // Imports the CSV or vCard file at path: a CSV file shows its preview first.
  void ImportFrom(const QString& path);
  // The grid as printed, into the PDF file at path. False when it could not be written.
  bool PrintPdf(const QString& path);

 private:
  // A .csv or .vcf file dropped on the grid is imported. (Only the grid takes drops: a main
  // window that takes them does not get the keyboard back from the save dialog where no window
  // manager hands it back.)
  void AcceptFileDrops();
  QString DataFolder() const;

  Window window_;
  Workspace& ws_;
  Messenger& messenger_;
  // The export dialog's last choices.
  ExportChoice export_choice_;
};

}  // namespace abonix
