// Phone.cfg: the line rules of reading, the lines written, the round trip through the
// interpreter, and the safe replacement of the file.

#include "workspace/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "catalogue/folder.h"
#include "designed_phone_cfg.h"
#include "support/file_faults.h"
#include "support/recording_command_target.h"
#include "support/recording_messenger.h"
#include "support/temp_dir.h"
#include "text/io_error.h"

namespace abonix {
namespace {

using Calls = std::vector<std::string>;
using Log = std::vector<std::string>;

// Tests the reading of Phone.cfg text into commands, the writing of that text from a settings
// snapshot, and the file's loading and replacement on disk. RunConfigText feeds the text line by
// line to a RecordingCommandTarget, whose recorded calls and snapshot, together with the
// RecordingMessenger log, are what the tests compare. SettingsText turns a SettingsSnapshot into
// that text, and the round-trip test runs its output back through RunConfigText to get the same
// snapshot. LoadSettingsLogged and SaveSettings work on a folder, and ScopedFileFault makes a
// chosen file operation fail with a given errno so the error paths can be driven.
struct ConfigCase {
  const char* name;
  std::string bytes;
  Calls calls;
  Log log = {};
};

// Each case gives raw bytes, the target calls expected in order, and the messenger log; the log
// defaults to empty, so a case that omits it also asserts that nothing was reported.
class ConfigLines : public testing::TestWithParam<ConfigCase> {};

// Target and messenger are fresh for each case, so the calls and log come only from this case's
// bytes.
TEST_P(ConfigLines, RunEveryLineThroughTheInterpreter) {
  test::RecordingCommandTarget target;
  test::RecordingMessenger messenger;
  RunConfigText(GetParam().bytes, target, messenger);
  EXPECT_EQ(target.calls, GetParam().calls);
  EXPECT_EQ(messenger.log, GetParam().log);
}

// A two-width GridColWidths line still yields eight calls, with columns 2 to 7 getting the widths
// listed. A non-numeric cap sets and shows 1001. An unknown lower-case top is logged while the
// next line still runs, though lower-case maxoutitem is known. The flags 1 0 1 1 toggle only
// database 1. The control-character case builds its string with an explicit length of 9 so the
// embedded NUL is kept.
INSTANTIATE_TEST_SUITE_P(
    Phone, ConfigLines,
    testing::Values(
        ConfigCase{"OneWidthLine", "Width 500\r\n", {"SetWindowWidth 500"}},
        ConfigCase{"PartialColumnWidths",
                   "GridColWidths 50 60\r\n",
                   {"SetGridColWidth 0,50", "SetGridColWidth 1,60", "SetGridColWidth 2,175",
                    "SetGridColWidth 3,55", "SetGridColWidth 4,61", "SetGridColWidth 5,71",
                    "SetGridColWidth 6,85", "SetGridColWidth 7,68"}},
        ConfigCase{
            "NonNumericCap", "maxoutitem lots\r\n", {"SetMaxOutItem 1001", "ShowMaxOutItem 1001"}},
        ConfigCase{"LowerCaseTop",
                   "top 100\r\nLeft 7\r\n",
                   {"SetWindowLeft 7"},
                   {"Неизвестная команда: top"}},
        ConfigCase{"HomeTelephonesOff", "DataBase 1 0 1 1\r\n", {"ToggleDatabase 1"}},
        ConfigCase{"IndentedAndEmptyLines",
                   "\r\n   Width 500\r\n\r\n \t \r\n\t\tHeight 300  \r\n\r\n",
                   {"SetWindowWidth 500", "SetWindowHeight 300"}},
        ConfigCase{"ControlCharactersBeforeALine",
                   std::string("\x01\x7\0Top 5\r\n", 9),
                   {"SetWindowTop 5"}},
        ConfigCase{"CtrlZEndsTheFile", "Width 500\r\n\x1aHeight 300\r\n", {"SetWindowWidth 500"}},
        ConfigCase{"CtrlZInsideALine", "Width 500\x1aHeight 300\r\n", {"SetWindowWidth 500"}},
        ConfigCase{"CrOnlyLineEnds",
                   "Width 500\rHeight 300\rTop 1",
                   {"SetWindowWidth 500", "SetWindowHeight 300", "SetWindowTop 1"}},
        // LF does not end a line: "500\nHeight" is no number, so the width keeps its value and
        // the height line never runs.
        ConfigCase{"LfOnlyLineEnds", "Width 500\nHeight 300\n", {"SetWindowWidth 640"}},
        ConfigCase{"EmptyFile", "", {}}, ConfigCase{"OnlyBlankLines", "\r\n  \r\n\n", {}},
        ConfigCase{"Russian", "\xCF\xF0\xE8\xE2\xE5\xF2\r\n", {}, {"Неизвестная команда: Привет"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// "Width 500" plus 300 spaces is 309 characters, so the cut at 255 drops the trailing 9 and the
// width reads 500; the rest of the long line is discarded and the Height line still runs.
TEST(ConfigLines, ALineLongerThan255CharactersIsCutAndTheNextStillRuns) {
  test::RecordingCommandTarget target;
  test::RecordingMessenger messenger;
  RunConfigText("Width 500" + std::string(300, ' ') + "9\r\nHeight 300\r\n", target, messenger);
  EXPECT_EQ(target.calls, (Calls{"SetWindowWidth 500", "SetWindowHeight 300"}));
}

// What a fresh window at 96 pixels per inch gives: the settings and the grid as designed.
SettingsSnapshot DesignedAt96Dpi() {
  // Geometry fields are top, left, height, width, as the written lines show; (768 − 449) / 2 = 159
  // after rounding down, and (1024 − 640) / 2 = 192.
  SettingsSnapshot s;
  s.Window.Geometry = {159, 192, 449, 640};  // centred on a 1024 x 768 screen
  s.Window.NormalBounds = s.Window.Geometry;
  s.DataBase = {true, true, true, true};
  return s;
}

TEST(SettingsText, DesignedSettingsAt96Dpi) {
  // The whole text must match the stored designed file byte for byte, line order and CRLF endings
  // included.
  EXPECT_EQ(SettingsText(DesignedAt96Dpi()), test::kDesignedPhoneCfg);
}

// For a maximised window the lines written come from NormalBounds, not the full-screen Geometry,
// and a separate maximized line records the state.
TEST(SettingsText, AMaximisedWindowStoresTheGeometryItHadBefore) {
  SettingsSnapshot s = DesignedAt96Dpi();
  s.Window.NormalBounds = {10, 20, 300, 400};
  s.Window.Geometry = {0, 0, 768, 1024};
  s.Window.State = WindowState::kMaximized;
  EXPECT_EQ(BoundsToSave(s.Window), (WindowBounds{10, 20, 300, 400}));
  const std::string text = SettingsText(s);
  EXPECT_NE(text.find("Top 10\r\nLeft 20\r\nHeight 300\r\nWidth 400\r\n"), std::string::npos);
  EXPECT_NE(text.find("maximized 1\r\n"), std::string::npos);
  // Normal and minimised windows store their present geometry.
  for (WindowState state : {WindowState::kNormal, WindowState::kMinimized}) {
    s.Window.State = state;
    EXPECT_EQ(BoundsToSave(s.Window), s.Window.Geometry);
  }
}

// Each search starts with CRLF so a match is a whole line; this checks negative offsets, INT_MAX
// as the cap and 255 as a sort flag, all in plain decimal.
TEST(SettingsText, NegativeAndWideValuesAreWrittenInDecimal) {
  SettingsSnapshot s = DesignedAt96Dpi();
  s.Window.Geometry = {-8, -1200, 2000, 3840};
  s.Options.SortAsNumber = {255, 0, 0, 0, 1, 1, 0, 7};
  s.Options.MaxOutItem = 2147483647;
  const std::string text = SettingsText(s);
  EXPECT_NE(text.find("\r\nTop -8\r\nLeft -1200\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nmaxoutitem 2147483647\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nstringsort 255 0 0 0 1 1 0 7\r\n"), std::string::npos);
}

// Written at closing and run at the next start on a fresh window, the file gives back the state.
TEST(SettingsText, RunAtTheNextStartRestoresTheState) {
  // Every field is moved away from its default so that a field the text fails to restore shows up
  // in the snapshot comparison.
  SettingsSnapshot changed;
  changed.Options.ScreenCenter = false;
  changed.Options.HideSearchPanel = true;
  changed.Options.MaxOutItem = 250;
  changed.Options.ExtSearch = false;
  changed.Options.GridLineVisible = false;
  changed.Options.SortAsNumber = {0, 1, 0, 1, 0, 1, 1, 0};
  changed.Window.GridColWidths = {30, 200, 150, 40, 50, 60, 70, 80};
  changed.Window.GridRowHeight = 22;  // survives the creation steps that screencenter runs first
  changed.Window.State = WindowState::kMaximized;
  changed.Window.NormalBounds = {40, 50, 500, 700};
  // The target must report its screen as the geometry after restoring a maximised window, so the
  // saved snapshot uses the same value to compare equal.
  changed.Window.Geometry = test::RecordingCommandTarget::kScreen;
  changed.DataBase = {false, true, false, true};
  changed.NoteBook = true;

  // Both snapshots are tried, each on a fresh target; besides the snapshot, the boxes showing row
  // height and cap must agree, and a correct file logs no unknown command.
  for (const SettingsSnapshot& saved : {changed, DesignedAt96Dpi()}) {
    test::RecordingCommandTarget target;
    test::RecordingMessenger messenger;
    RunConfigText(SettingsText(saved), target, messenger);
    EXPECT_EQ(target.Snapshot(), saved);
    EXPECT_EQ(target.row_height_box, saved.Window.GridRowHeight);
    EXPECT_EQ(target.max_out_item_box, saved.Options.MaxOutItem);
    EXPECT_TRUE(messenger.log.empty());
  }
}

TEST(LoadSettings, FindsPhoneCfgInAnyLetterCaseAndLogsAroundIt) {
  test::TempDir dir;
  // Only an upper-case PHONE.CFG exists, yet it is found; the log brackets the run with a start
  // line and an end line.
  dir.Write("PHONE.CFG", "Width 500\r\n");
  test::RecordingCommandTarget target;
  test::RecordingMessenger messenger;
  LoadSettingsLogged(dir.path(), target, messenger);
  EXPECT_EQ(target.calls, (Calls{"SetWindowWidth 500"}));
  EXPECT_EQ(messenger.log, (Log{"Загрузка настроек из Phone.cfg", "Настройки загружены"}));
}

TEST(LoadSettings, MissingEmptyOrNotAFileRunsNothing) {
  // Variant 0 has no file, 1 an empty Phone.cfg, and 2 a folder named phone.cfg; none runs a
  // command, and only the folder adds a log line between the usual two.
  for (int variant = 0; variant < 3; ++variant) {
    test::TempDir dir;
    if (variant == 1) dir.Write("Phone.cfg", "");
    if (variant == 2) {
      ASSERT_EQ(mkdir(dir.File("phone.cfg").c_str(), 0755), 0);
    }
    test::RecordingCommandTarget target;
    test::RecordingMessenger messenger;
    LoadSettingsLogged(dir.path(), target, messenger);
    EXPECT_TRUE(target.calls.empty()) << variant;
    // A folder under the name is skipped, and the log says so.
    const Log skipped = {"Файл " + dir.File("phone.cfg") + " пропущен: это не обычный файл"};
    Log expected = {"Загрузка настроек из Phone.cfg"};
    if (variant == 2) expected.push_back(skipped[0]);
    expected.push_back("Настройки загружены");
    EXPECT_EQ(messenger.log, expected);
  }
}

TEST(LoadSettings, AReadErrorEndsTheLoadingWithTheSystemText) {
  test::TempDir dir;
  dir.Write("Phone.cfg", "Width 500\r\n");
  // Opening Phone.cfg fails with EACCES, so the load throws before running any line and before the
  // end line is logged.
  test::ScopedFileFault fault(FileOp::kOpen, EACCES, "Phone.cfg");
  test::RecordingCommandTarget target;
  test::RecordingMessenger messenger;
  try {
    LoadSettingsLogged(dir.path(), target, messenger);
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.text(), "Недостаточно прав доступа");
  }
  EXPECT_TRUE(target.calls.empty());
  EXPECT_EQ(messenger.log, (Log{"Загрузка настроек из Phone.cfg"}));
}

// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits.
unsigned ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(SaveSettings, CreatesPhoneCfgWithTheSettings) {
  test::TempDir dir;
  SaveSettings(dir.path(), DesignedAt96Dpi());
  // The listing proves the temporary file used for the replacement was renamed away rather than
  // left beside the target.
  EXPECT_EQ(ListRegularFiles(dir.path()), (std::vector<std::string>{"Phone.cfg"}));
  EXPECT_EQ(test::TempDir::Read(dir.File("Phone.cfg")), SettingsText(DesignedAt96Dpi()));
}

TEST(SaveSettings, WritesOverTheSpellingThatExistsAndKeepsItsPermissionBits) {
  test::TempDir dir;
  // With only a lower-case spelling present, the save replaces it instead of adding Phone.cfg, and
  // its 0604 mode survives the replacement.
  dir.Write("phone.cfg", "Width 1\r\n");
  ASSERT_EQ(chmod(dir.File("phone.cfg").c_str(), 0604), 0);
  SaveSettings(dir.path(), DesignedAt96Dpi());
  EXPECT_EQ(ListRegularFiles(dir.path()), (std::vector<std::string>{"phone.cfg"}));
  EXPECT_EQ(test::TempDir::Read(dir.File("phone.cfg")), SettingsText(DesignedAt96Dpi()));
  EXPECT_EQ(ModeOf(dir.File("phone.cfg")), 0604u);
}

TEST(SaveSettings, AnotherUsersFileKeepsItsOwnerWhereTheSystemAllows) {
  // Giving a file to another owner needs root, so the test skips itself elsewhere; uids 4321 and
  // 4322 only have to differ from the current user.
  if (geteuid() != 0) GTEST_SKIP() << "only a privileged user can give a file away";
  test::TempDir dir;
  const std::string path = dir.Write("Phone.cfg", "Width 1\r\n");
  ASSERT_EQ(chown(path.c_str(), 4321, 4322), 0);
  SaveSettings(dir.path(), DesignedAt96Dpi());
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
  EXPECT_EQ(test::TempDir::Read(path), SettingsText(DesignedAt96Dpi()));
}

// The link's relative target lies in a subfolder; the bytes must land there, keep mode 0640 and
// leave no temporary file in that subfolder, while Phone.cfg stays a link.
TEST(SaveSettings, FollowsASymbolicLinkAndLeavesTheLinkInPlace) {
  test::TempDir dir;
  ASSERT_EQ(mkdir(dir.File("shared").c_str(), 0755), 0);
  dir.Write("shared/abonix.cfg", "Width 1\r\n");
  ASSERT_EQ(chmod(dir.File("shared/abonix.cfg").c_str(), 0640), 0);
  ASSERT_EQ(symlink("shared/abonix.cfg", dir.File("Phone.cfg").c_str()), 0);

  SaveSettings(dir.path(), DesignedAt96Dpi());

  struct stat st {};
  ASSERT_EQ(lstat(dir.File("Phone.cfg").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(test::TempDir::Read(dir.File("shared/abonix.cfg")), SettingsText(DesignedAt96Dpi()));
  EXPECT_EQ(ModeOf(dir.File("shared/abonix.cfg")), 0640u);
  EXPECT_EQ(ListRegularFiles(dir.File("shared/")), (std::vector<std::string>{"abonix.cfg"}));
}

TEST(SaveSettings, ALinkToNothingYetCreatesItsTarget) {
  test::TempDir dir;
  // The link points at a file that does not exist yet, so the save creates real.cfg through it and
  // keeps the link.
  ASSERT_EQ(symlink("real.cfg", dir.File("Phone.cfg").c_str()), 0);
  SaveSettings(dir.path(), DesignedAt96Dpi());
  EXPECT_EQ(test::TempDir::Read(dir.File("real.cfg")), SettingsText(DesignedAt96Dpi()));
  struct stat st {};
  ASSERT_EQ(lstat(dir.File("Phone.cfg").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// Each case names the operation to fail, its errno, a path fragment that picks which file the
// fault hits, and the text expected in the error.
struct FaultCase {
  const char* name;
  FileOp op;
  int errnum;
  const char* path_part;  // which file the fault hits
  const char* text;       // what the user reads
};

class SaveFailure : public testing::TestWithParam<FaultCase> {};

// Whichever file the fault hit, the error names the target Phone.cfg, the old bytes stay, and the
// listing shows no temporary file was left.
TEST_P(SaveFailure, LeavesTheOldFileAsItWasAndNoTemporaryFile) {
  const FaultCase& c = GetParam();
  test::TempDir dir;
  const std::string old_bytes = "Width 1\r\nTop 2\r\n";
  dir.Write("Phone.cfg", old_bytes);
  {
    test::ScopedFileFault fault(c.op, c.errnum, c.path_part);
    try {
      SaveSettings(dir.path(), DesignedAt96Dpi());
      FAIL() << "no error";
    } catch (const IoError& e) {
      EXPECT_EQ(e.path(), dir.File("Phone.cfg"));
      EXPECT_EQ(e.text(), c.text);
    }
  }
  EXPECT_EQ(test::TempDir::Read(dir.File("Phone.cfg")), old_bytes);
  EXPECT_EQ(ListRegularFiles(dir.path()), (std::vector<std::string>{"Phone.cfg"}));
}

// The temporary file is named after the target with a dot before and a suffix after it.
INSTANTIATE_TEST_SUITE_P(
    Phone, SaveFailure,
    testing::Values(
        FaultCase{"ReadOnlyFile", FileOp::kOpen, EACCES, "/Phone.cfg", "Недостаточно прав доступа"},
        FaultCase{"ReadOnlyFolder", FileOp::kOpen, EACCES, "/.Phone.cfg.",
                  "Недостаточно прав доступа"},
        FaultCase{"DiskFull", FileOp::kWrite, ENOSPC, "", "Ошибка записи в файл."},
        FaultCase{"WriteFails", FileOp::kWrite, EIO, "",
                  "Ошибка ввода-вывода: диск или носитель неисправен"},
        FaultCase{"FlushFails", FileOp::kSync, EIO, "",
                  "Ошибка ввода-вывода: диск или носитель неисправен"},
        FaultCase{"RenameFails", FileOp::kRename, EROFS, "", "Диск доступен только для чтения"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// No path fragment is given, so every open fails; with no old file, nothing at all may be created.
TEST(SaveSettings, ANewFileInAFolderThatRefusesItLeavesNothing) {
  test::TempDir dir;
  {
    test::ScopedFileFault fault(FileOp::kOpen, EACCES);
    EXPECT_THROW(SaveSettings(dir.path(), DesignedAt96Dpi()), IoError);
  }
  EXPECT_TRUE(ListRegularFiles(dir.path()).empty());
}

TEST(SaveSettings, AFolderInTheWayIsAnError) {
  test::TempDir dir;
  // A folder already holds the name, so the save must fail rather than write a file beside it or
  // into it.
  ASSERT_EQ(mkdir(dir.File("Phone.cfg").c_str(), 0755), 0);
  EXPECT_THROW(SaveSettings(dir.path(), DesignedAt96Dpi()), IoError);
  EXPECT_TRUE(ListRegularFiles(dir.path()).empty());
}

TEST(SaveSettings, AFailureAtClosingIsToldWithTheSystemText) {
  test::TempDir dir;
  dir.Write("Phone.cfg", "Width 1\r\n");
  test::RecordingMessenger messenger;
  {
    // A failed rename makes SaveSettingsOrTell return false and show one error, naming the path
    // and system text, while the old file stays as it was.
    test::ScopedFileFault fault(FileOp::kRename, EACCES);
    EXPECT_FALSE(SaveSettingsOrTell(dir.path(), DesignedAt96Dpi(), messenger));
  }
  ASSERT_EQ(messenger.messages.size(), 1u);
  const auto& m = messenger.messages[0];
  EXPECT_EQ(m.caption, "Ошибка");
  EXPECT_EQ(m.kind, MessageKind::kError);
  EXPECT_NE(m.text.find("Настройки не сохранены"), std::string::npos) << m.text;
  EXPECT_NE(m.text.find(dir.File("Phone.cfg")), std::string::npos) << m.text;
  EXPECT_NE(m.text.find("Недостаточно прав доступа"), std::string::npos) << m.text;
  EXPECT_EQ(test::TempDir::Read(dir.File("Phone.cfg")), "Width 1\r\n");

  // Once the fault's scope has ended, the same call succeeds and adds no further message.
  EXPECT_TRUE(SaveSettingsOrTell(dir.path(), DesignedAt96Dpi(), messenger));
  EXPECT_EQ(messenger.messages.size(), 1u);
}

}  // namespace
}  // namespace abonix
