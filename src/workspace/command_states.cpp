/*
 * Computes, as a pure function of its input, how the main window's menu items and buttons look. It
 * covers their enabled and visible states, the undo and redo captions, the directory/notebook
 * switch's caption and hint, the window title, and each database toggle's state and hint. All of
 * it follows from the grid view, the four database flags, the undo and redo names and the section
 * title.
 */
#include "workspace/command_states.h"

namespace abonix {

namespace {

struct ToggleHints {
  const char* on;
  const char* off;
};
// Entries follow the DatabaseKind order of CommandStateInput::databases. "on" is the hint shown
// while the database is enabled, naming the action a click would take.
constexpr std::array<ToggleHints, 4> kToggleHints = {{
    {"Отключить записную книжку", "Подключить записную книжку"},
    {"Отключить домашние телефоны", "Подключить домашние телефоны"},
    {"Отключить пейджеры", "Подключить пейджеры"},
    {"Отключить организации", "Подключить организации"},
}};

}  // namespace

CommandStates CommandStatesFor(const CommandStateInput& input) {
  CommandStates s;
  const bool results = input.view == GridView::kResults;
  const bool section = input.view == GridView::kSection;
  // Saving and exporting need rows to write: the section list has none.
  s.N33.enabled = s.N57.enabled = s.NExport.enabled = input.view != GridView::kSections;
  // Search is offered only in the results view.
  s.N6.enabled = results;
  // Notebook mode shows its two buttons where the two search buttons were.
  s.Button1.visible = s.Button3.visible = results;
  // The pair is {enabled, visible}. Both buttons show in both notebook views, but they work only
  // inside an open section: in the section list they are visible and disabled.
  s.SpeedButton5 = {section, !results};
  s.SpeedButton14 = {section, !results};
  s.UndoItem.enabled = !input.undo_name.empty();
  s.RedoItem.enabled = !input.redo_name.empty();
  // The name follows after one blank, and "&" marks the accelerator letter. Without a name, the
  // bare caption is used and the item is disabled.
  s.UndoCaption = s.UndoItem.enabled ? "О&тменить " + input.undo_name : "О&тменить";
  s.RedoCaption = s.RedoItem.enabled ? "Ве&рнуть " + input.redo_name : "Ве&рнуть";
  s.N9Caption = results ? "&Записная книжка" : "Т&елефонный справочник";
  s.SpeedButton12Hint = results ? "Записная книжка" : "Телефонный справочник";
  switch (input.view) {
    case GridView::kResults:
      s.WindowCaption = "Абоникс";
      break;
    case GridView::kSections:
      s.WindowCaption = "Разделы записной книжки";
      break;
    case GridView::kSection:
      // For example, a section titled "Работа" gives "Блокнот - Работа".
      s.WindowCaption = "Блокнот - " + input.section_title;
      break;
  }
  for (std::size_t k = 0; k < kToggleHints.size(); ++k) {
    s.ToggleOn[k] = input.databases[k];
    s.ToggleHint[k] = input.databases[k] ? kToggleHints[k].on : kToggleHints[k].off;
  }
  return s;
}

}  // namespace abonix
