#pragma once
// The main window's commands as the user reaches them: the tool bar `CoolBar1`, the main menu
// `MainMenu1` and the grid's pop-up menu `PopupMenu1`. It owns every action, names it as the
// window's controls are named, connects it to the handler of the command's owner, and sets its
// state from the workspace's in one place, UpdateCommandStates().

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <vector>

#include "workspace/loading.h"  // CopyTarget, kMaxCopyTargets

class QAction;
class QKeySequence;
class QMenu;
class QToolBar;
class QWidget;

namespace abonix {

class DialogCommands;
class ExchangeCommands;
class MainWindow;
class ResultGrid;
class RowCommands;
class SearchCommands;
class Workspace;

class MainCommands : public QObject {
 public:
  // The owners of the commands' handlers.
  struct Handlers {
    MainWindow& window;
    SearchCommands& search;
    RowCommands& rows;
    DialogCommands& dialogs;
    ExchangeCommands& exchange;
  };
  // Builds the tool bar and menus into the window, and the pop-up menu over grid.
  MainCommands(const Handlers& handlers, Workspace& ws, ResultGrid& grid);

  // Every action's enabled, visible and checked state, caption and hint, and the window's
  // caption, from the workspace's state and the grid's vertical block.
  void UpdateCommandStates();
  // The copy targets' captions, once the catalogue is loaded.
  void ShowCopyTargets(const std::vector<CopyTarget>& targets);
  // The tool buttons that stop a running search from the mouse: "Новый поиск" and "Выход".
  std::vector<QPointer<QWidget>> StopButtons() const;

 private:
  QAction* AddAction(QMenu* menu, const char* name, const char* text, std::function<void()> command,
                     const QKeySequence& shortcut);
  QAction* AddAction(QMenu* menu, const char* name, const char* text,
                     std::function<void()> command);
  void BuildToolBar();
  void BuildMenus();
  void BuildPopupMenu();

  MainWindow& window_;
  SearchCommands& search_;
  RowCommands& rows_;
  DialogCommands& dialogs_;
  ExchangeCommands& exchange_;
  Workspace& ws_;
  ResultGrid& grid_;
  QToolBar* CoolBar1 = nullptr;
  QMenu* PopupMenu1 = nullptr;

  // The actions whose state follows the workspace's.
  QAction* N33 = nullptr;
  QAction* N57 = nullptr;
  QAction* NExport = nullptr;
  QAction* N6 = nullptr;
  QAction* N9 = nullptr;
  QAction* N12 = nullptr;
  QAction* N53 = nullptr;
  QAction* Button1 = nullptr;
  QAction* Button2 = nullptr;
  QAction* Button3 = nullptr;
  QAction* SpeedButton5 = nullptr;
  QAction* SpeedButton12 = nullptr;
  QAction* SpeedButton14 = nullptr;
  QAction* UndoItem = nullptr;
  QAction* RedoItem = nullptr;
  QAction* SearchAsYouTypeItem = nullptr;  // checked while typing searches
  QAction* ShowSimilarAtOnceItem = nullptr;
  // Per database kind: the tool button (SpeedButton1, 3, 2, 4) and the menu item (N17 ... N20).
  std::array<QAction*, 4> toggle_buttons_{};
  std::array<QAction*, 4> toggle_items_{};
  std::array<QAction*, kMaxCopyTargets> copy_targets_{};  // NF1 ... NF10
};

}  // namespace abonix
