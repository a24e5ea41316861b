#pragma once
// Every action's state as the window shows it, from the workspace's state: one table, applied by
// the window in one place after every command.

#include <array>
#include <string>

#include "workspace/grid_view.h"

namespace abonix {

struct ActionState {
  bool enabled = true;
  bool visible = true;
  friend bool operator==(const ActionState&, const ActionState&) = default;
};

struct CommandStateInput {
  GridView view = GridView::kResults;
  // The database toggles in DatabaseKind order (notebooks, home telephones, pagers,
  // organizations).
  std::array<bool, 4> databases = {true, true, true, true};
  std::string section_title;  // UTF-8, the open section's title
  // The names of the changes Undo and Redo would take back and do again (UTF-8); empty: none.
  std::string undo_name;
  std::string redo_name;
};

struct CommandStates {
  ActionState N33;            // "&Сохранить"
  ActionState N57;            // "Сохранить &как..."
  ActionState NExport;        // "&Экспорт..."
  ActionState N6;             // "&Поиск"
  ActionState Button1;        // search
  ActionState Button3;        // new search
  ActionState SpeedButton5;   // save the section
  ActionState SpeedButton14;  // back to the section list
  ActionState UndoItem;       // "Отменить …"
  ActionState RedoItem;       // "Вернуть …"
  std::string UndoCaption;
  std::string RedoCaption;
  std::string N9Caption;  // the directory / notebook switch in the menu
  std::string SpeedButton12Hint;
  std::string WindowCaption;
  // Per toggle in DatabaseKind order: on (picture and check mark of N17 ... N20) and the hint of
  // SpeedButton1, 3, 2, 4.
  std::array<bool, 4> ToggleOn{};
  std::array<std::string, 4> ToggleHint;
};

CommandStates CommandStatesFor(const CommandStateInput& input);

}  // namespace abonix
