// Every action's state in each view, as the window shows it.

#include "workspace/command_states.h"

#include <gtest/gtest.h>

namespace abonix {
namespace {

// Each case pairs a view with what it expects; a single flag checks a whole group of actions, so
// the groups move together in every view.
struct StateCase {
  GridView view;
  // N33, N57 and NExport, N6 enabled; Button1 and Button3 visible; SpeedButton5 and 14 visible,
  // enabled.
  bool save, search, search_buttons, notebook_buttons, notebook_enabled;
  const char* n9;
  const char* hint;
  const char* caption;
};

TEST(CommandStates, FollowTheView) {
  const StateCase cases[] = {
      {GridView::kResults, true, true, true, false, false, "&Записная книжка", "Записная книжка",
       "Абоникс"},
      {GridView::kSections, false, false, false, true, false, "Т&елефонный справочник",
       "Телефонный справочник", "Разделы записной книжки"},
      {GridView::kSection, true, false, false, true, true, "Т&елефонный справочник",
       "Телефонный справочник", "Блокнот - Друзья"},
  };
  for (const StateCase& c : cases) {
    // Failures carry the view's number, which tells the three cases apart.
    SCOPED_TRACE(static_cast<int>(c.view));
    CommandStateInput input;
    input.view = c.view;
    // The title is set in every case, but only the kSection caption shows it, as "Блокнот -
    // Друзья"; the other views' captions ignore it.
    input.section_title = "Друзья";
    const CommandStates s = CommandStatesFor(input);
    EXPECT_EQ(s.N33.enabled, c.save);
    EXPECT_EQ(s.N57.enabled, c.save);
    EXPECT_EQ(s.NExport.enabled, c.save);
    EXPECT_EQ(s.N6.enabled, c.search);
    EXPECT_EQ(s.Button1.visible, c.search_buttons);
    EXPECT_EQ(s.Button3.visible, c.search_buttons);
    // Both buttons are compared as whole ActionState values built from the same two flags, so in
    // kSections, where notebook_buttons is true and notebook_enabled false, the two parts must
    // differ.
    for (const ActionState& a : {s.SpeedButton5, s.SpeedButton14})
      EXPECT_EQ(a, (ActionState{c.notebook_enabled, c.notebook_buttons}));
    EXPECT_EQ(s.N9Caption, c.n9);
    EXPECT_EQ(s.SpeedButton12Hint, c.hint);
    EXPECT_EQ(s.WindowCaption, c.caption);
  }
}

TEST(CommandStates, TogglesShowTheirDatabases) {
  CommandStateInput input;
  // The four flags go through position by position: ToggleOn repeats them, and each hint begins
  // "Отключить" where its flag is true and "Подключить" where it is false.
  input.databases = {true, false, false, true};
  const CommandStates s = CommandStatesFor(input);
  EXPECT_EQ(s.ToggleOn, (std::array<bool, 4>{true, false, false, true}));
  EXPECT_EQ(s.ToggleHint,
            (std::array<std::string, 4>{"Отключить записную книжку", "Подключить домашние телефоны",
                                        "Подключить пейджеры", "Отключить организации"}));
}

}  // namespace
}  // namespace abonix
