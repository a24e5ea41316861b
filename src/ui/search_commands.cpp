#include "ui/search_commands.h"

#include <QLineEdit>

#include "ui/result_grid.h"
#include "ui/search_input_guard.h"
#include "ui/search_panel_widget.h"
#include "workspace/workspace.h"

namespace abonix {

namespace {
// The typed search waits this long after the last change of a panel box.
constexpr int kTypingRest = 150;  // ms
}  // namespace

SearchCommands::SearchCommands(Window window, SearchPanelWidget& panel, ResultGrid& grid,
                               Workspace& ws)
    : QObject(window.widget), window_(std::move(window)), panel_(panel), grid_(grid), ws_(ws) {
  typing_timer_.setSingleShot(true);
  typing_timer_.setInterval(kTypingRest);
  connect(&typing_timer_, &QTimer::timeout, this, &SearchCommands::TypedSearch);
  connect(&panel_, &SearchPanelWidget::boxEdited, this, &SearchCommands::PanelEdited);
  ws_.AddObserver(*this);
}

SearchCommands::~SearchCommands() {
  ws_.RemoveObserver(*this);
}

bool SearchCommands::MayStart() const {
  return !window_.loading() && ws_.View() == GridView::kResults;
}

void SearchCommands::Start(bool typed) {
  grid_.SetSortColumn(-1);
  cleared_during_search_ = false;
  typing_timer_.stop();
  window_.starting();
  // A search still running gives way to this one.
  ws_.Button1Click(panel_.Read(), typed);
}

void SearchCommands::Button1Click() {
  if (MayStart()) Start(false);
}

void SearchCommands::PanelEdited() {
  if (!ws_.GetPreferences().SearchAsYouType || !MayStart()) return;
  // What the search was looking for is no longer what the boxes say.
  ws_.CancelSearch();
  typing_timer_.start();
}

void SearchCommands::TypedSearch() {
  if (ws_.GetPreferences().SearchAsYouType && MayStart()) Start(true);
}

void SearchCommands::Button3Click() {
  typing_timer_.stop();
  if (!ws_.Button3Click()) return;
  panel_.ClearTexts();
  // A new search begins with a surname, wherever the focus was (the grid after a search).
  panel_.Edit(1)->setFocus();
  if (ws_.SearchRunning()) cleared_during_search_ = true;
}

void SearchCommands::ShowSimilarClick() {
  if (!ws_.SearchRunning()) ws_.ShowSimilar();
}

void SearchCommands::ShowSimilarAtOnceClick() {
  Preferences preferences = ws_.GetPreferences();
  preferences.ShowSimilarAtOnce = !preferences.ShowSimilarAtOnce;
  ws_.SetPreferences(preferences);
}

void SearchCommands::SearchAsYouTypeClick() {
  Preferences preferences = ws_.GetPreferences();
  preferences.SearchAsYouType = !preferences.SearchAsYouType;
  ws_.SetPreferences(preferences);
}

void SearchCommands::SpeedButton1Click() {
  ws_.ToggleDatabase(DatabaseKind::kNotebooks);
}
void SearchCommands::SpeedButton3Click() {
  ws_.ToggleDatabase(DatabaseKind::kHomePhones);
}
void SearchCommands::SpeedButton2Click() {
  ws_.ToggleDatabase(DatabaseKind::kPagers);
}
void SearchCommands::SpeedButton4Click() {
  ws_.ToggleDatabase(DatabaseKind::kOrganizations);
}

// --- what the workspace tells ---

void SearchCommands::RunningChanged(bool running) {
  if (window_.loading()) return;  // the loading holds the input back itself
  if (running) {
    // Esc, "Новый поиск" and "Выход" stop the search from the keyboard and from the mouse; the
    // panel takes typing, and its Enter starts a newer search in place of this one.
    if (!guard_)
      guard_ = std::make_unique<SearchInputGuard>(
          [this] { Button3Click(); }, window_.stop_buttons(), &panel_, [this] { Button1Click(); });
    return;
  }
  guard_.reset();
  // The search gave the grid the focus as it ended; a clear command meant the surname box.
  if (cleared_during_search_) panel_.Edit(1)->setFocus();
  cleared_during_search_ = false;
}

void SearchCommands::PreferencesChanged() {
  if (!ws_.GetPreferences().SearchAsYouType) typing_timer_.stop();
}

}  // namespace abonix
