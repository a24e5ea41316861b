// What the console's commands and Phone.cfg act on: the window's geometry, the grid, the database
// toggles, the row cap and the options window's boxes; and SaveOptions, run at every closing.

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>

#include "ui/main_window.h"
#include "ui/options_window.h"
#include "ui/result_grid.h"
#include "workspace/program_data.h"
#include "workspace/settings_file.h"

namespace abonix {

namespace {

constexpr std::uint8_t FormatOf(DatabaseKind kind) {
  switch (kind) {
    case DatabaseKind::kNotebooks:
      return kFormatNotebook;
    case DatabaseKind::kHomePhones:
      return kFormatApartments;
    case DatabaseKind::kPagers:
      return kFormatPagers;
    case DatabaseKind::kOrganizations:
      return kFormatOrganizations;
  }
  return kFormatNotebook;
}

}  // namespace

std::int32_t MainWindow::GridColWidth(int column) const {
  return StringGrid1->columnWidth(column);
}

void MainWindow::SetGridColWidth(int column, std::int32_t width) {
  StringGrid1->setColumnWidth(column, width);
}

std::int32_t MainWindow::GridRowHeight() const {
  return StringGrid1->verticalHeader()->defaultSectionSize();
}

void MainWindow::SetGridRowHeight(std::int32_t height) {
  // A height the grid cannot take leaves the present one in force.
  if (height < 1) return;
  StringGrid1->verticalHeader()->setDefaultSectionSize(height);
}

void MainWindow::ShowGridRowHeight(std::int32_t height) {
  if (!windows_.FOptions) return;
  // The box's own change handler would only find this height already in force.
  const QSignalBlocker quiet(windows_.FOptions->MaskEdit3);
  windows_.FOptions->MaskEdit3->setText(QString::number(height));
}

WindowBounds MainWindow::WindowGeometry() const {
  return {y(), x(), height(), width()};
}

// A window moved or sized by a command before it is shown gets no move or resize event; the
// bounds it will restore to are kept here.
void MainWindow::SetWindowTop(std::int32_t top) {
  move(x(), top);
  RememberNormalBounds();
}

void MainWindow::SetWindowLeft(std::int32_t left) {
  move(left, y());
  RememberNormalBounds();
}

void MainWindow::SetWindowHeight(std::int32_t height) {
  resize(width(), height);
  RememberNormalBounds();
}

void MainWindow::SetWindowWidth(std::int32_t width) {
  resize(width, height());
  RememberNormalBounds();
}

void MainWindow::SetWindowMaximized(bool maximized) {
  RememberNormalBounds();
  const Qt::WindowStates state = windowState();
  setWindowState(maximized ? (state | Qt::WindowMaximized) & ~Qt::WindowMinimized
                           : state & ~(Qt::WindowMaximized | Qt::WindowMinimized));
}

void MainWindow::RunCreationSteps() {
  FormCreate();
  RememberNormalBounds();
}

bool MainWindow::DatabaseEnabled(DatabaseKind kind) const {
  return data_.PhoneData.FormatEnabled[FormatOf(kind)] != 0;
}

void MainWindow::ToggleDatabase(DatabaseKind kind) {
  switch (kind) {
    case DatabaseKind::kNotebooks:
      SpeedButton1Click();
      break;
    case DatabaseKind::kHomePhones:
      SpeedButton3Click();
      break;
    case DatabaseKind::kPagers:
      SpeedButton2Click();
      break;
    case DatabaseKind::kOrganizations:
      SpeedButton4Click();
      break;
  }
}

void MainWindow::SwitchNotebookMode() {
  N9Click();
}

void MainWindow::SetMaxOutItem(std::int32_t count) {
  engine_->MaxOutItem = count;
}

void MainWindow::ShowMaxOutItem(std::int32_t count) {
  if (!windows_.FOptions) return;
  // Quiet: the box's change handler would read back what is already in force, or less when the
  // number is longer than the box lets a user type.
  const QSignalBlocker quiet(windows_.FOptions->MaskEdit1);
  windows_.FOptions->MaskEdit1->setText(QString::number(count));
}

bool MainWindow::OptionTicked(OptionBox box) const {
  const QCheckBox* check = windows_.FOptions ? windows_.FOptions->Box(box) : nullptr;
  return check && check->isChecked();
}

void MainWindow::SetOptionTicked(OptionBox box, bool ticked) {
  // The box's handler follows its state, as after a user's click.
  if (QCheckBox* check = windows_.FOptions ? windows_.FOptions->Box(box) : nullptr)
    check->setChecked(ticked);
}

std::uint8_t MainWindow::SortAsNumber(int column) const {
  return StringGrid1->Model().SortAsNumber()[static_cast<std::size_t>(column)] ? 1 : 0;
}

void MainWindow::SetSortAsNumber(int column, std::uint8_t value) {
  StringGrid1->Model().SortAsNumber()[static_cast<std::size_t>(column)] = value != 0;
}

bool MainWindow::SaveOptions() {
  SettingsSnapshot s;
  s.ScreenCenter = OptionTicked(OptionBox::kScreenCenter);
  for (int c = 0; c < kGridColumns; ++c) {
    s.GridColWidths[static_cast<std::size_t>(c)] = GridColWidth(c);
    s.SortAsNumber[static_cast<std::size_t>(c)] = SortAsNumber(c);
  }
  s.GridRowHeight = GridRowHeight();
  const Qt::WindowStates state = windowState();
  s.State = state & Qt::WindowMaximized   ? WindowState::kMaximized
            : state & Qt::WindowMinimized ? WindowState::kMinimized
                                          : WindowState::kNormal;
  s.Geometry = WindowGeometry();
  s.NormalBounds = {NormalBounds.y(), NormalBounds.x(), NormalBounds.height(),
                    NormalBounds.width()};
  s.HideSearchPanel = OptionTicked(OptionBox::kHideSearchPanel);
  s.DataBase = {DatabaseEnabled(DatabaseKind::kNotebooks),
                DatabaseEnabled(DatabaseKind::kHomePhones), DatabaseEnabled(DatabaseKind::kPagers),
                DatabaseEnabled(DatabaseKind::kOrganizations)};
  s.NoteBook = ViewMode != GridView::kResults;
  s.MaxOutItem = engine_->MaxOutItem;
  s.ExtSearch = OptionTicked(OptionBox::kExtendedSearch);
  s.GridLineVisible = OptionTicked(OptionBox::kGridLines);
  return SaveSettingsOrTell(data_.ProgramFolder, s, messenger_);
}

}  // namespace abonix
