// The settings: their defaults, Phone.cfg written from them byte for byte, and read back.

#include <gtest/gtest.h>

#include "designed_phone_cfg.h"
#include "workspace/settings.h"
#include "workspace/settings_file.h"
#include "workspace_fixture.h"

namespace abonix {
namespace {

using Settings_ = test::WorkspaceTest;

// A fresh workspace must write the designed Phone.cfg constant exactly, and the rows must take
// their per-column number sorting from a default Settings, where any nonzero byte means sort that
// column as a number.
TEST_F(Settings_, AFreshWorkspaceWritesTheDesignedFile) {
  EXPECT_EQ(ws.SettingsText(), test::kDesignedPhoneCfg);
  // The rows sort the columns the settings say.
  const Settings settings;
  for (int c = 0; c < kGridColumns; ++c)
    EXPECT_EQ(ws.Rows().SortAsNumber[c], settings.SortAsNumber[c] != 0) << c;
}

// Each setting here is moved off its default, and two databases, the section view, the column
// widths, the row height and the window bounds are changed too, so that the text written carries
// all of them. A second workspace over another folder then runs that text and must end with equal
// settings, the same view, the same text written again and no messages.
TEST_F(Settings_, WrittenAndRunAtTheNextStartGiveTheSameFile) {
  ws.LoadCatalogue();
  Settings s;
  s.ScreenCenter = false;
  s.HideSearchPanel = true;
  s.MaxOutItem = 250;
  s.ExtSearch = false;
  s.GridLineVisible = false;
  s.SortAsNumber = {0, 1, 0, 1, 0, 1, 1, 0};
  ws.SetSettings(s);
  // These two toggles are what the DataBase line checked below records.
  ws.ToggleDatabase(DatabaseKind::kNotebooks);
  ws.ToggleDatabase(DatabaseKind::kPagers);
  ws.N9Click();  // the notebook's section list
  port.widths = {30, 200, 150, 40, 50, 60, 70, 80};
  port.row_height = 22;
  // WindowBounds run Top, Left, Height, Width, so these become Top 40, Left 50, Height 500, Width
  // 700. Maximizing then swaps the geometry for {0, 0, 768, 1024}, yet the text still carries
  // these normal bounds, with maximized 1 beside them.
  port.normal = {40, 50, 500, 700};
  port.SetWindowMaximized(true);
  const std::string text = ws.SettingsText();
  EXPECT_NE(text.find("\r\nTop 40\r\nLeft 50\r\nHeight 500\r\nWidth 700\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nDataBase 0 1 0 1\r\nNoteBook 1\r\nmaxoutitem 250\r\nmaximized 1\r\n"),
            std::string::npos);

  test::TempDir other;
  test::FakeWindowPort next_port;
  test::RecordingMessenger next_messenger;
  Workspace next(other.path(), next_port, next_messenger);
  next.LoadCatalogue();
  // Cleared after loading, so the emptiness check at the end covers only what running the config
  // text reported.
  next_messenger.log.clear();
  RunConfigText(text, next, next_messenger);
  EXPECT_EQ(next.GetSettings(), s);
  EXPECT_EQ(next.View(), GridView::kSections);
  EXPECT_EQ(next.SettingsText(), text);
  EXPECT_TRUE(next_messenger.log.empty());
}

// Each line sets one bool, reached through a pointer to member, and must be heard as exactly one
// settings event.
TEST_F(Settings_, ConsoleCommandsChangeTheSettingsAndAreHeardOnce) {
  struct Case {
    const char* line;
    bool Settings::*flag;
    bool ticked;
  } cases[] = {
      {"extsearch 0", &Settings::ExtSearch, false},
      {"gridlinevisible 0", &Settings::GridLineVisible, false},
      {"hidesearchpanel 1", &Settings::HideSearchPanel, true},
      {"screencenter 0", &Settings::ScreenCenter, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    observer.events.clear();
    EXPECT_EQ(ws.RunConsoleLine(c.line), ConsoleEnter::kRan);
    EXPECT_EQ(ws.GetSettings().*c.flag, c.ticked);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"settings"}));
  }
  EXPECT_EQ(port.creation_runs, 1);  // screencenter runs the creation steps

  ws.RunConsoleLine("maxoutitem 50");
  EXPECT_EQ(ws.GetSettings().MaxOutItem, 50);
  // The 5 is stored as 1 in SortAsNumber, so any nonzero argument counts as on.
  ws.RunConsoleLine("stringsort 0 5 0 0 0 1 0 0");
  EXPECT_EQ(ws.GetSettings().SortAsNumber,
            (std::array<std::uint8_t, kGridColumns>{0, 1, 0, 0, 0, 1, 0, 0}));
  // The rows follow the new flags at once, and the option box for column 1 shows the same flag.
  EXPECT_TRUE(ws.Rows().SortAsNumber[1]);
  EXPECT_FALSE(ws.Rows().SortAsNumber[4]);
  EXPECT_TRUE(ws.OptionTicked(OptionBox::kSortColumn1));
}

}  // namespace
}  // namespace abonix
