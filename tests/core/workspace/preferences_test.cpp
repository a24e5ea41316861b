// The program's own settings file: its defaults, what it keeps of lines it does not know, where it
// lies, and a workspace that stores a choice and reads it back in the next run.

#include "workspace/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "support/file_faults.h"
#include "text/io_error.h"
#include "workspace/data_folder.h"
#include "workspace_fixture.h"

namespace abonix {
namespace {

TEST(Preferences, AMissingFileGivesTheDefaults) {
  test::TempDir dir;
  // Here even the folder is absent, and that is no error: the defaults come back, unlike a path
  // that cannot be read.
  EXPECT_EQ(ReadPreferences(dir.File("none/abonix.conf")), Preferences{});
}

TEST(Preferences, ReadsWhatItKnowsAndLeavesTheRest) {
  struct Case {
    const char* text;
    bool search_as_you_type;
    bool similar;
  } cases[] = {
      {"SearchAsYouType=1\nShowSimilarAtOnce=1\n", true, true},
      {"  SearchAsYouType = 1 \r\n", true, false},
      {"ShowSimilarAtOnce=1", false, true},                          // no line break at the end
      {"SearchAsYouType=yes\nShowSimilarAtOnce=2\n", false, false},  // unreadable: defaults
      {"SearchAsYouType\n=1\n#ShowSimilarAtOnce=1\n", false, false},
      {"SearchAsYouType=1\nSearchAsYouType=0\n", false, false},  // the last one counts
  };
  // Each case uses a fresh folder. Spaces around the key and value and a \r are tolerated. Values
  // like "yes" or "2" leave the default false. A key with no "=", a line beginning "=" and a "#"
  // line set nothing. A repeated key takes its last value.
  for (const Case& c : cases) {
    test::TempDir dir;
    dir.Write("abonix.conf", c.text);
    const Preferences p = ReadPreferences(dir.File("abonix.conf"));
    EXPECT_EQ(p.SearchAsYouType, c.search_as_you_type) << c.text;
    EXPECT_EQ(p.ShowSimilarAtOnce, c.similar) << c.text;
  }
}

TEST(Preferences, WritingKeepsTheLinesOfALaterVersion) {
  test::TempDir dir;
  dir.Write("abonix.conf", "Theme=dark\nSearchAsYouType=0\n\n# note\n");
  Preferences p;
  p.SearchAsYouType = true;
  p.ExportGuardFormulas = false;
  // The known keys come first, in a fixed order, and they replace the old SearchAsYouType line.
  // The unknown lines follow in their own order, and the blank line is dropped.
  WritePreferences(dir.File("abonix.conf"), p);
  EXPECT_EQ(test::TempDir::Read(dir.File("abonix.conf")),
            "SearchAsYouType=1\nShowSimilarAtOnce=0\nExportGuardFormulas=0\nTheme=dark\n# note\n");
  EXPECT_EQ(ReadPreferences(dir.File("abonix.conf")), p);
}

TEST(Preferences, AFileThatCannotBeReadIsAnError) {
  test::TempDir dir;
  // A folder in the file's place makes reading throw IoError.
  ASSERT_EQ(::mkdir(dir.File("abonix.conf").c_str(), 0700), 0);
  EXPECT_THROW(ReadPreferences(dir.File("abonix.conf")), IoError);
}

TEST(Preferences, LieBesideTheDataUnlessThatIsTheUsersDataFolder) {
  const DataHome env{"/xdg/data", "/home/u"};
  const DataHome no_xdg{nullptr, "/home/u"};
  struct Case {
    std::string folder;
    DataHome env;
    const char* config;
    std::string path;
  } cases[] = {
      {"/opt/abonix/", env, "/xdg/config", "/opt/abonix/abonix.conf"},
      {"/tmp/city", env, "/xdg/config", "/tmp/city/abonix.conf"},
      {"/xdg/data/abonix/", env, "/xdg/config", "/xdg/config/abonix/abonix.conf"},
      {"/xdg/data/abonix/", env, "relative", "/home/u/.config/abonix/abonix.conf"},
      {"/home/u/.local/share/abonix/", no_xdg, nullptr, "/home/u/.config/abonix/abonix.conf"},
  };
  // Any other folder, with or without a trailing slash, keeps the file beside it. The abonix
  // folder under the XDG data home sends it to the XDG config home, or to ~/.config when that is
  // relative. Without an XDG data home, ~/.local/share/abonix is that folder.
  for (const Case& c : cases)
    EXPECT_EQ(PreferencesPath(c.folder, c.env, c.config, "abonix.conf"), c.path) << c.folder;
}

class WorkspacePreferencesTest : public test::WorkspaceTest {};

TEST_F(WorkspacePreferencesTest, AChoiceIsStoredBesideTheDataAndReadInTheNextRun) {
  Preferences p;
  p.ShowSimilarAtOnce = true;
  ASSERT_TRUE(ws.SetPreferences(p));
  EXPECT_EQ(ws.PreferencesFile(), dir.File("abonix.conf"));
  EXPECT_FALSE(test::TempDir::Read(dir.File("abonix.conf")).empty());

  test::FakeWindowPort other_port;
  // A second Workspace starts from the defaults until LoadPreferences reads the stored choice.
  Workspace next_run(dir.path(), other_port, messenger);
  EXPECT_EQ(next_run.GetPreferences(), Preferences{});
  next_run.LoadPreferences();
  EXPECT_EQ(next_run.GetPreferences(), p);
  EXPECT_TRUE(messenger.messages.empty());
}

TEST_F(WorkspacePreferencesTest, AFailedWriteIsToldAndTheChoiceHoldsForThisRun) {
  Preferences p;
  p.SearchAsYouType = true;
  {
    // While the fault is in scope, writes fail with ENOSPC. One message follows, the choice is
    // kept in memory, and no file is left.
    test::ScopedFileFault full(FileOp::kWrite, ENOSPC);
    EXPECT_FALSE(ws.SetPreferences(p));
  }
  ASSERT_EQ(messenger.messages.size(), 1u);
  EXPECT_NE(messenger.messages[0].text.find("Настройки программы не сохранены"), std::string::npos);
  EXPECT_TRUE(ws.GetPreferences().SearchAsYouType);
  EXPECT_NE(::access(dir.File("abonix.conf").c_str(), F_OK), 0);
}

TEST_F(WorkspacePreferencesTest, AnUnreadableFileIsToldAndTheDefaultsStay) {
  ASSERT_EQ(::mkdir(dir.File("abonix.conf").c_str(), 0700), 0);
  // This does not throw. It tells the failure once and keeps the defaults.
  ws.LoadPreferences();
  ASSERT_EQ(messenger.messages.size(), 1u);
  EXPECT_NE(messenger.messages[0].text.find("Настройки программы не прочитаны"), std::string::npos);
  EXPECT_EQ(ws.GetPreferences(), Preferences{});
}

}  // namespace
}  // namespace abonix
