#pragma once
// The main window's search commands: start (tool button, Ctrl+F, Enter), clear (Esc), search as
// you type, the rows of something similar, and the database toggles. While a search fills the
// grid, commands wait; the panel takes typing, and Esc and the stop buttons stop the search.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "workspace/workspace_observer.h"

class QWidget;

namespace abonix {

class ResultGrid;
class SearchInputGuard;
class SearchPanelWidget;
class Workspace;

class SearchCommands : public QObject, private WorkspaceObserver {
 public:
  // What the commands need of the window they serve.
  struct Window {
    QWidget* widget = nullptr;
    // True while a section loads in the window's own handler: no search starts then.
    std::function<bool()> loading;
    // A search starts: the window measures what the grid shows.
    std::function<void()> starting;
    // The tool buttons that stop a running search from the mouse.
    std::function<std::vector<QPointer<QWidget>>()> stop_buttons;
  };
  SearchCommands(Window window, SearchPanelWidget& panel, ResultGrid& grid, Workspace& ws);
  ~SearchCommands() override;

  void Button1Click();  // start a search
  void Button3Click();  // clear the panel; stops a running search
  // Shows the rows of what the user probably meant, when a search found nothing.
  void ShowSimilarClick();
  // Turns showing the rows of something similar at once, instead of the message, on or off.
  void ShowSimilarAtOnceClick();
  // The menu item of search as you type, on or off.
  void SearchAsYouTypeClick();
  // The database toggles: notebooks, home telephones, pagers, organizations.
  void SpeedButton1Click();
  void SpeedButton3Click();
  void SpeedButton2Click();
  void SpeedButton4Click();

 private:
  // --- WorkspaceObserver ---
  void RunningChanged(bool running) override;
  void PreferencesChanged() override;

  // Whether a search may start from the panel now.
  bool MayStart() const;
  void Start(bool typed);
  // Search as you type: a change of a panel box stops the running search and starts a new one
  // once the boxes have rested for a moment.
  void PanelEdited();
  void TypedSearch();

  Window window_;
  SearchPanelWidget& panel_;
  ResultGrid& grid_;
  Workspace& ws_;
  // While a search fills the grid: commands wait, Esc and the stop buttons stop it.
  std::unique_ptr<SearchInputGuard> guard_;
  // Runs the typed search once the panel's boxes have rested.
  QTimer typing_timer_;
  // The clear command ran while a search was filling the grid.
  bool cleared_during_search_ = false;
};

}  // namespace abonix
