// The console's interpreter: word list, completion, dispatch of the 15 commands with their
// argument defaults, and the console line's Enter and F1.

#include "workspace/command_shell.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "support/recording_command_target.h"
#include "support/recording_messenger.h"
#include "text/cp1251.h"

namespace abonix {
namespace {

using Calls = std::vector<std::string>;
using Log = std::vector<std::string>;

Text255 T(std::string_view bytes) {
  return Text255(bytes);
}

TEST(CommandShell, InitOffersThirteenWordsInOrder) {
  TCommandShell shell;
  InitCommandShell(shell);
  ASSERT_EQ(shell.WordCount, 13);
  const char* expected[] = {"GridColWidths", "GridRowHeight", "Top",       "Left",
                            "Height",        "Width",         "DataBase",  "NoteBook",
                            "maxoutitem",    "maximized",     "extsearch", "gridlinevisible",
                            "screencenter"};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(shell.Words[i].view(), expected[i]) << i;
}

TEST(CommandShell, CompletesTheFirstWordInTableOrder) {
  TCommandShell shell;
  InitCommandShell(shell);
  const struct {
    const char* text;
    const char* completed;
  } cases[] = {
      {"Gr", "GridColWidths"},  // first of two candidates
      {"GridR", "GridRowHeight"},
      {"max", "maxoutitem"},  // before "maximized"
      {"maxi", "maximized"},
      {"Top", "Top"},
      {"grid", "gridlinevisible"},
      {"GRID", "GRID"},  // letter case counts
      {"top", "top"},
      {"string", "string"},  // "stringsort" runs but is not offered
      {"hide", "hide"},
      {"Top 100", "Top 100"},  // the whole text must begin a word
      {"GridColWidthsX", "GridColWidthsX"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompleteCommand(shell, T(c.text)).view(), c.completed) << c.text;
}

TEST(CommandShell, ConsoleF1CompletesAndAddsOneBlank) {
  TCommandShell shell;
  InitCommandShell(shell);
  EXPECT_EQ(CompleteConsoleLine(shell, "Gr"), "GridColWidths ");
  EXPECT_EQ(CompleteConsoleLine(shell, "GRID"), "GRID ");
  EXPECT_EQ(CompleteConsoleLine(shell, "string"), "string ");
  EXPECT_EQ(CompleteConsoleLine(shell, "Высота"), "Высота ");
  EXPECT_EQ(CompleteConsoleLine(shell, "Top ☎"), "Top ☎ ");  // kept as typed, never a '?'
  EXPECT_EQ(CompleteConsoleLine(shell, ""), "");
}

struct DispatchCase {
  const char* line;
  Calls calls;
  Log log = {};
};

class Dispatch : public testing::TestWithParam<DispatchCase> {};

// A case's name: its number and the line's ASCII letters and digits ("Case0_Width_500"), the same
// on every run (gtest would otherwise print the case's bytes, pointers included).
std::string DispatchCaseName(const testing::TestParamInfo<DispatchCase>& info) {
  std::string name = "Case" + std::to_string(info.index);
  bool gap = true;
  for (const char* p = info.param.line; *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    const bool keep = c < 0x80 && std::isalnum(c);
    if (keep && gap) name += '_';
    if (keep) name += static_cast<char>(c);
    gap = !keep;
  }
  return name;
}

TEST_P(Dispatch, RunsTheCommandWithItsDefaults) {
  test::RecordingCommandTarget target;
  test::RecordingMessenger messenger;
  RunCommand(T(GetParam().line), target, messenger);
  EXPECT_EQ(target.calls, GetParam().calls);
  EXPECT_EQ(messenger.log, GetParam().log);
  EXPECT_TRUE(messenger.messages.empty());
}

// Fresh window: geometry 159 192 449 640, row height 16, every database on, boxes as designed.
INSTANTIATE_TEST_SUITE_P(
    Commands, Dispatch,
    testing::Values(
        DispatchCase{"Width 500", {"SetWindowWidth 500"}},
        DispatchCase{"   Width     500   ", {"SetWindowWidth 500"}},
        DispatchCase{"Width 500 600 words", {"SetWindowWidth 500"}},
        DispatchCase{"Width", {"SetWindowWidth 640"}},
        DispatchCase{"Width wide", {"SetWindowWidth 640"}},
        DispatchCase{"Top 100", {"SetWindowTop 100"}},
        DispatchCase{"Left -20", {"SetWindowLeft -20"}},
        DispatchCase{"Height $20", {"SetWindowHeight 32"}},
        DispatchCase{"top 100", {}, {"Неизвестная команда: top"}},
        DispatchCase{"WIDTH 500", {}, {"Неизвестная команда: WIDTH"}},
        DispatchCase{"Width\t500", {}, {"Неизвестная команда: Width\t500"}},
        DispatchCase{"", {}, {"Неизвестная команда: "}},
        DispatchCase{"\xCF\xF0\xE8\xE2\xE5\xF2 1", {}, {"Неизвестная команда: Привет"}},
        DispatchCase{"GridColWidths 50 60",
                     {"SetGridColWidth 0,50", "SetGridColWidth 1,60", "SetGridColWidth 2,175",
                      "SetGridColWidth 3,55", "SetGridColWidth 4,61", "SetGridColWidth 5,71",
                      "SetGridColWidth 6,85", "SetGridColWidth 7,68"}},
        DispatchCase{"GridRowHeight 20", {"SetGridRowHeight 20", "ShowGridRowHeight 20"}},
        DispatchCase{"GridRowHeight x", {"SetGridRowHeight 16", "ShowGridRowHeight 16"}},
        // The box shows the height in force, not the one asked for.
        DispatchCase{"GridRowHeight -3", {"SetGridRowHeight -3", "ShowGridRowHeight 16"}},
        DispatchCase{"maxoutitem 50", {"SetMaxOutItem 50", "ShowMaxOutItem 50"}},
        DispatchCase{"maxoutitem many", {"SetMaxOutItem 1001", "ShowMaxOutItem 1001"}},
        DispatchCase{"DataBase 1 0 1 1", {"ToggleDatabase 1"}},
        DispatchCase{"DataBase 0 1 0 1", {"ToggleDatabase 0", "ToggleDatabase 2"}},
        DispatchCase{"DataBase 2", {"ToggleDatabase 0"}},  // a flag is true only as 1
        DispatchCase{"DataBase", {}}, DispatchCase{"NoteBook 1", {"SwitchNotebookMode"}},
        DispatchCase{"NoteBook 0", {}}, DispatchCase{"NoteBook", {}},
        DispatchCase{"maximized 1", {"SetWindowMaximized 1"}},
        DispatchCase{"maximized", {"SetWindowMaximized 0"}},
        // Boxes: the handler runs only when the state changes.
        DispatchCase{"extsearch 1", {}}, DispatchCase{"extsearch 0", {"SetOptionTicked 0,0"}},
        DispatchCase{"extsearch", {"SetOptionTicked 0,0"}},
        DispatchCase{"gridlinevisible 0", {"SetOptionTicked 2,0"}},
        DispatchCase{"hidesearchpanel 1", {"SetOptionTicked 3,1"}},
        DispatchCase{"hidesearchpanel 0", {}}, DispatchCase{"screencenter 1", {"RunCreationSteps"}},
        DispatchCase{"screencenter 0", {"SetOptionTicked 1,0", "RunCreationSteps"}},
        DispatchCase{"stringsort",
                     {"SetSortAsNumber 0,0", "SetSortAsNumber 1,0", "SetSortAsNumber 2,0",
                      "SetSortAsNumber 3,0", "SetSortAsNumber 4,1", "SetSortAsNumber 5,1",
                      "SetSortAsNumber 6,0", "SetSortAsNumber 7,0"}},
        DispatchCase{"stringsort 0 1 0 0 0 1 0 0",
                     {"SetSortAsNumber 0,0", "SetSortAsNumber 1,1", "SetSortAsNumber 2,0",
                      "SetSortAsNumber 3,0", "SetSortAsNumber 4,0", "SetSortAsNumber 5,1",
                      "SetSortAsNumber 6,0", "SetSortAsNumber 7,0", "SetOptionTicked 4,1",
                      "SetOptionTicked 7,0"}}),
    DispatchCaseName);

TEST(RunCommand, StringSortKeepsTheLowByteAndBoxesThatChangeWriteTheirColumn) {
  test::RecordingCommandTarget target;
  test::RecordingMessenger messenger;
  // Column 1: 2 ticks its box (a change), whose handler writes 1. Column 4: 257 has low byte 1
  // and its box stays ticked, so 1 stays. Column 5: 7 keeps a ticked box, so 7 stays. Column 6:
  // 256 has low byte 0. Column 0 has no box.
  RunCommand(T("stringsort 3 2 0 0 257 7 256 0"), target, messenger);
  EXPECT_EQ(target.sort_as_number, (std::array<std::uint8_t, 8>{3, 1, 0, 0, 1, 7, 0, 0}));
  EXPECT_TRUE(target.OptionTicked(OptionBox::kSortColumn1));
  EXPECT_TRUE(target.OptionTicked(OptionBox::kSortColumn4));
  EXPECT_FALSE(target.OptionTicked(OptionBox::kSortColumn6));
}

TEST(RunCommand, DataBaseFlipsRelativeToThePresentState) {
  test::RecordingCommandTarget target;
  test::RecordingMessenger messenger;
  RunCommand(T("DataBase 1 0 1 1"), target, messenger);
  EXPECT_EQ(target.databases, (std::array<bool, 4>{true, false, true, true}));
  // The same line again flips the home telephones back on.
  RunCommand(T("DataBase 1 0 1 1"), target, messenger);
  EXPECT_EQ(target.databases, (std::array<bool, 4>{true, true, true, true}));
  // Defaults are the present states, and a disabled kind reads as 0, a false flag: without its
  // flag it is flipped back on, while enabled kinds stay.
  target.databases = {false, true, true, false};
  target.calls.clear();
  RunCommand(T("DataBase"), target, messenger);
  EXPECT_EQ(target.calls, (std::vector<std::string>{"ToggleDatabase 0", "ToggleDatabase 3"}));
  EXPECT_EQ(target.databases, (std::array<bool, 4>{true, true, true, true}));
}

TEST(RunCommand, DefaultsAreThePresentValues) {
  test::RecordingCommandTarget target;
  test::RecordingMessenger messenger;
  target.widths = {1, 2, 3, 4, 5, 6, 7, 8};
  target.row_height = 24;
  RunCommand(T("GridColWidths 10 x 30"), target, messenger);
  // A malformed word takes its default and is consumed: 30 goes to column 2.
  EXPECT_EQ(target.widths, (std::array<std::int32_t, 8>{10, 2, 30, 4, 5, 6, 7, 8}));
  RunCommand(T("GridRowHeight"), target, messenger);
  EXPECT_EQ(target.row_height_box, 24);
  // maxoutitem alone is the exception: its default is 1001, not the present cap.
  target.max_out_item = 50;
  RunCommand(T("maxoutitem"), target, messenger);
  EXPECT_EQ(target.max_out_item, 1001);
  EXPECT_EQ(target.max_out_item_box, 1001);
}

TEST(ConsoleLine, EnterRunsWithoutEchoAndRefusesWhatTheCodePageCannotHold) {
  test::RecordingCommandTarget target;
  test::RecordingMessenger messenger;

  EXPECT_EQ(RunConsoleLine("", target, messenger), ConsoleEnter::kNothing);
  EXPECT_TRUE(target.calls.empty());
  EXPECT_TRUE(messenger.log.empty());

  EXPECT_EQ(RunConsoleLine("Top 100", target, messenger), ConsoleEnter::kRan);
  EXPECT_EQ(target.WindowGeometry().Top, 100);
  EXPECT_TRUE(messenger.log.empty());  // no echo

  EXPECT_EQ(RunConsoleLine("top 100", target, messenger), ConsoleEnter::kRan);
  EXPECT_EQ(messenger.log, (Log{"Неизвестная команда: top"}));

  EXPECT_EQ(RunConsoleLine("Высота 1", target, messenger), ConsoleEnter::kRan);
  EXPECT_EQ(messenger.log.back(), "Неизвестная команда: Высота");

  // A blank-only line is not empty: it runs and reports the empty word.
  EXPECT_EQ(RunConsoleLine("   ", target, messenger), ConsoleEnter::kRan);
  EXPECT_EQ(messenger.log.back(), "Неизвестная команда: ");

  target.calls.clear();
  messenger.log.clear();
  EXPECT_EQ(RunConsoleLine("Width 5☎0", target, messenger), ConsoleEnter::kRefused);
  EXPECT_TRUE(target.calls.empty());  // never run as "Width 5?0"
  ASSERT_EQ(messenger.log.size(), 1u);
  EXPECT_NE(messenger.log[0].find("«☎»"), std::string::npos) << messenger.log[0];
  EXPECT_NE(messenger.log[0].find("Windows-1251"), std::string::npos);
}

}  // namespace
}  // namespace abonix
