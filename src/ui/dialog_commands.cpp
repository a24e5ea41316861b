/*
 * Routes the main window's commands to the program's other windows and carries their answers into
 * the workspace. Each command returns at once while a search runs or when its window was not
 * handed over through SetWindows. A window opened through ShowOver or DisableForDialog leaves the
 * main window disabled until EnableAfterDialog is called, which also gives the keyboard back to
 * the widget recorded on disabling. The two file dialogs are made once in the constructor and
 * reused, so their folder and chosen filter carry over from one use to the next.
 */
#include "ui/dialog_commands.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>

#include "text/io_error.h"
#include "text/messenger.h"
#include "ui/add_record_dialog.h"
#include "ui/create_dir_dialog.h"
#include "ui/file_dialogs.h"
#include "ui/goto_row_dialog.h"
#include "ui/header_editor.h"
#include "ui/options_window.h"
#include "ui/qt_text.h"
#include "ui/result_grid.h"
#include "ui/row_commands.h"
#include "ui/statistics_window.h"
#include "ui/window_placement.h"
#include "workspace/workspace.h"

namespace abonix {

DialogCommands::DialogCommands(QWidget& window, ResultGrid& grid, RowCommands& rows, Workspace& ws,
                               Messenger& messenger, std::function<void()> to_section_list)
    : QObject(&window),
      window_(window),
      grid_(grid),
      rows_(rows),
      ws_(ws),
      messenger_(messenger),
      to_section_list_(std::move(to_section_list)) {
  // Picks a database file for the header editor; a name typed without a suffix gets "phn".
  OpenDialog1 =
      NewFileDialog(window_, "OpenDialog1", QString(), QFileDialog::AcceptOpen,
                    {QStringLiteral("PhoneData (*.phn)"), QStringLiteral("Все файлы (*)")});
  OpenDialog1->setDefaultSuffix(QStringLiteral("phn"));
  SaveDialog1 = NewFileDialog(window_, "SaveDialog1", QString(), QFileDialog::AcceptSave,
                              {QStringLiteral("Записная книжка (*.phn)"),
                               QStringLiteral("Записная книжка (упакованный формат) (*.phn)")});
  SaveDialog1->setDefaultSuffix(QStringLiteral("Phn"));
  // The packed layout, second in the list, is preselected; N57Click turns the chosen filter's
  // position into the save type, so the order of the two filters matters.
  SaveDialog1->selectNameFilter(SaveDialog1->nameFilters().at(1));
  // Replacing a file that holds something is asked once, in the program's own words.
  SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
}

void DialogCommands::SetWindows(const Windows& windows) {
  windows_ = windows;
}

void DialogCommands::ShowCatalogue() {
  SaveDialog1->setDirectory(QString::fromStdString(ws_.Data().ProgramFolder));
}

bool DialogCommands::Idle() const {
  return !ws_.SearchRunning();
}

void DialogCommands::ShowOver(QWidget& dialog) {
  CentreOnScreen(dialog);
  DisableForDialog();
  dialog.show();
  // Its keys (Esc, Enter on its buttons) go to it, also where no window manager hands it the focus.
  dialog.activateWindow();
}

void DialogCommands::DisableForDialog() {
  // Disabling takes the focus from its widget; the keys go back there when the dialog closes.
  focus_before_dialog_ = window_.focusWidget();
  window_.setEnabled(false);
}

void DialogCommands::EnableAfterDialog() {
  window_.setEnabled(true);
  window_.activateWindow();
  // focus_before_dialog_ is a QPointer, so a widget deleted while the dialog was up leaves it null
  // and the focus stays where activateWindow put it.
  if (focus_before_dialog_) focus_before_dialog_->setFocus();
}

// --- statistics, go to row, the options window ---

void DialogCommands::N7Click() {
  if (!Idle() || !windows_.Form5) return;
  // Filled on every opening, so the window shows the numbers of the data as it is now.
  windows_.Form5->Fill(ws_.Data().PhoneData);
  ShowOver(*windows_.Form5);
}

void DialogCommands::N36Click() {
  if (!Idle() || !windows_.FGoToStr) return;
  // Disabled here instead of through ShowOver: the go-to-row dialog is handed the grid's row count
  // by Open rather than shown from here.
  DisableForDialog();
  windows_.FGoToStr->Open(ws_.Rows().RowCount());
}

void DialogCommands::GoToRow(int row) {
  grid_.SetTopRow(row);
}

void DialogCommands::ShowSettingsPage() {
  if (windows_.FOptions) windows_.FOptions->ShowOptionsPage(OptionsWindow::kSettingsPage);
}
void DialogCommands::ShowHelpPage() {
  if (windows_.FOptions) windows_.FOptions->ShowOptionsPage(OptionsWindow::kHelpPage);
}
void DialogCommands::ShowAboutPage() {
  if (windows_.FOptions) windows_.FOptions->ShowOptionsPage(OptionsWindow::kAboutPage);
}

// --- records and sections ---

void DialogCommands::N8Click() {
  if (!Idle()) return;
  // In the section list a new entry is a section, so the command becomes N58Click.
  if (ws_.View() == GridView::kSections) {
    N58Click();
    return;
  }
  if (!windows_.Form7) return;
  ShowOver(*windows_.Form7);
  // Set after show, so typing starts in the first field.
  windows_.Form7->Edits[0]->setFocus();
}

void DialogCommands::AddRecord(const std::array<QString, 7>& fields) {
  NoteRecord record;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    // Fields are stored as CP1251 bytes; one field with no CP1251 form drops the whole record and
    // nothing is added.
    const std::optional<std::string> bytes = ToCp1251(fields[f]);
    if (!bytes) return;  // the fields let no such text in
    record[f] = Text255(*bytes);
  }
  bool added = false;
  // With a section open, the add runs inside rows_.AddingRows, which gets back whether a record
  // was added; elsewhere the workspace is changed directly.
  if (ws_.View() == GridView::kSection) {
    rows_.AddingRows([&] { return added = ws_.AddRecord(record); });
  } else {
    added = ws_.AddRecord(record);
  }
  // Emptied only when the record went in, so a refused one stays in the dialog for correcting.
  if (added) windows_.Form7->ClearFields();
}

void DialogCommands::N58Click() {
  if (!Idle() || !windows_.FCreateDir) return;
  // The dialog belongs to the section list: the window goes there first, asking to save a
  // changed section on the way.
  to_section_list_();
  // When the window is still elsewhere after the call, no dialog opens.
  if (ws_.View() != GridView::kSections) return;
  ShowOver(*windows_.FCreateDir);
}

void DialogCommands::CreateSection(const QString& name, const QString& title, bool packed) {
  // The title is cut to its first 255 characters before conversion; a 300-character title keeps
  // its first 255.
  const std::optional<std::string> title_bytes = ToCp1251(title.left(255));
  if (!title_bytes) return;  // the dialog lets no such text in
  // Refused: the dialog stays up for another name.
  if (!ws_.CreateSection(QFile::encodeName(name).toStdString(), Text255(*title_bytes), packed))
    return;
  // On success the dialog is closed through its "&Отмена" handler, and its hideEvent empties its
  // texts.
  grid_.ChooseFirstRow();
  windows_.FCreateDir->Button2Click();
}

void DialogCommands::N57Click() {
  if (!Idle() || ws_.View() == GridView::kSections) return;
  SaveDialog1->selectFile(QString());
  if (ExecModal(*SaveDialog1, window_) == QDialog::Accepted &&
      !SaveDialog1->selectedFiles().isEmpty()) {
    // The chosen filter's position counted from one is compared with kSaveFixed; any other result,
    // such as 0 when indexOf finds no filter, saves packed.
    const int type = SaveDialog1->nameFilters().indexOf(SaveDialog1->selectedNameFilter()) + 1;
    SaveGridAs(QFile::encodeName(SaveDialog1->selectedFiles().constFirst()).toStdString(),
               type == kSaveFixed ? kSaveFixed : kSavePacked);
    return;
  }
  // Cancelled or with no file chosen, the workspace loads its catalogue again.
  ws_.LoadCatalogueAgain();
}

void DialogCommands::SaveGridAs(const std::string& name, SaveType type) {
  ws_.SaveGridAs(name, type);
}

// --- the database header editor ---

void DialogCommands::SpeedButton13Click() {
  if (!Idle() || !windows_.Form9) return;
  // The open dialog starts in the program's folder on every use.
  OpenDialog1->setDirectory(QFile::decodeName(QByteArray::fromStdString(ws_.Data().ProgramFolder)));
  if (ExecModal(*OpenDialog1, window_) != QDialog::Accepted) return;
  const QStringList chosen = OpenDialog1->selectedFiles();
  if (!chosen.isEmpty()) OpenHeader(QFile::encodeName(chosen.first()).toStdString());
}

void DialogCommands::OpenHeader(const std::string& path) {
  if (!Idle() || !windows_.Form9) return;
  // An IoError thrown while reading is shown as an error message and, like a false return, leaves
  // the main window enabled.
  try {
    if (!windows_.Form9->Open(ws_.Data(), messenger_, path)) return;
  } catch (const IoError& e) {
    messenger_.ShowError(e.what());
    return;
  }
  // Disabled only once the editor has opened.
  DisableForDialog();
}

}  // namespace abonix
