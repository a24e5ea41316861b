// Every action's state as the workspace's state gives it, and the database toggles.

#include <QAction>

#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/result_grid.h"
#include "ui/tool_icons.h"

namespace abonix {

namespace {

// The tool button's picture of a database toggle, on and off, in DatabaseKind order.
struct TogglePictures {
  ToolPicture on;
  ToolPicture off;
};
constexpr std::array<TogglePictures, 4> kTogglePictures = {{
    {ToolPicture::kNotebook, ToolPicture::kNotebookOff},
    {ToolPicture::kHomePhones, ToolPicture::kHomePhonesOff},
    {ToolPicture::kPagers, ToolPicture::kPagersOff},
    {ToolPicture::kOrganizations, ToolPicture::kOrganizationsOff},
}};

// Sets both whether the action is enabled and whether it is visible.
void Apply(QAction* action, const ActionState& state) {
  action->setEnabled(state.enabled);
  action->setVisible(state.visible);
}

}  // namespace

// Takes one snapshot of the states from the workspace. It applies that snapshot to the actions,
// the captions, the window title and the four toggles.
void MainWindow::UpdateCommandStates() {
  const CommandStates s = ws_.States();
  Apply(N33, s.N33);
  Apply(N57, s.N57);
  Apply(NExport, s.NExport);
  Apply(N6, s.N6);
  Apply(Button1, s.Button1);
  Apply(Button3, s.Button3);
  Apply(SpeedButton5, s.SpeedButton5);
  Apply(SpeedButton14, s.SpeedButton14);
  N9->setText(FromUtf8(s.N9Caption));
  SpeedButton12->setToolTip(FromUtf8(s.SpeedButton12Hint));
  setWindowTitle(FromUtf8(s.WindowCaption));
  // Entry k of ToggleOn, ToggleHint, toggle_buttons_ and toggle_items_ belongs to the same
  // database as kTogglePictures[k].
  for (std::size_t k = 0; k < kTogglePictures.size(); ++k) {
    const bool on = s.ToggleOn[k];
    toggle_buttons_[k]->setIcon(ToolIcon(on ? kTogglePictures[k].on : kTogglePictures[k].off));
    toggle_buttons_[k]->setToolTip(FromUtf8(s.ToggleHint[k]));
    toggle_items_[k]->setChecked(on);
  }
  // Both N12 and N53 mirror the grid's own vertical block, not a workspace state.
  for (QAction* block : {N12, N53}) block->setChecked(StringGrid1->VerticalBlock());
}

// Any database change refreshes every command state, not just the toggles.
void MainWindow::DatabaseToggled(DatabaseKind) {
  UpdateCommandStates();
}

// The buttons are not in numeric order of kind: SpeedButton3 is home phones and SpeedButton2 is
// pagers.
void MainWindow::SpeedButton1Click() {
  ws_.ToggleDatabase(DatabaseKind::kNotebooks);
}
void MainWindow::SpeedButton3Click() {
  ws_.ToggleDatabase(DatabaseKind::kHomePhones);
}
void MainWindow::SpeedButton2Click() {
  ws_.ToggleDatabase(DatabaseKind::kPagers);
}
void MainWindow::SpeedButton4Click() {
  ws_.ToggleDatabase(DatabaseKind::kOrganizations);
}

}  // namespace abonix
