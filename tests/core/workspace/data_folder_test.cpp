// The working folder: a portable copy beside the program file, the user's data folder of an
// installed program, or the folder named on the command line.

#include "workspace/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"
#include "text/io_error.h"

namespace abonix {
namespace {

TEST(DataFolder, ProgramFolderIsUsedWhenItHoldsADatabaseOrSettings) {
  const DataHome env{"/xdg", "/home/u"};
  struct Case {
    const char* file;
    bool portable;
  } cases[] = {
      {"Flats.Phn", true}, {"FLATS.PHN", true},  {"Phone.cfg", true}, {"phone.CFG", true},
      {"Street", false},   {"notes.txt", false}, {"Phn", false},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    dir.Write(c.file, "x");
    EXPECT_EQ(ChooseDataFolder(dir.path(), false, "", env),
              c.portable ? dir.path() : std::string("/xdg/abonix/"))
        << c.file;
  }
}

TEST(DataFolder, AFolderNamedPhnIsNoDatabase) {
  test::TempDir dir;
  ASSERT_EQ(::mkdir(dir.File("Old.Phn").c_str(), 0700), 0);
  EXPECT_FALSE(HoldsProgramData(dir.path()));
  EXPECT_FALSE(HoldsProgramData(dir.File("missing/")));
}

TEST(DataFolder, GivenFolderWinsAndEndsInSlash) {
  test::TempDir dir;
  dir.Write("Flats.Phn", "x");
  EXPECT_EQ(ChooseDataFolder(dir.path(), true, "/data/city", {}), "/data/city/");
  EXPECT_EQ(ChooseDataFolder(dir.path(), true, "/data/city/", {}), "/data/city/");
  EXPECT_EQ(ChooseDataFolder(dir.path(), true, "", {}), "./");
}

TEST(DataFolder, UserDataFolderFollowsTheBaseDirectoryRules) {
  EXPECT_EQ(UserDataFolder({"/x/data", "/home/u"}), "/x/data/abonix/");
  EXPECT_EQ(UserDataFolder({"/x/data/", "/home/u"}), "/x/data/abonix/");
  // Unset, empty and relative values of XDG_DATA_HOME are ignored.
  EXPECT_EQ(UserDataFolder({nullptr, "/home/u"}), "/home/u/.local/share/abonix/");
  EXPECT_EQ(UserDataFolder({"", "/home/u/"}), "/home/u/.local/share/abonix/");
  EXPECT_EQ(UserDataFolder({"rel/data", "/home/u"}), "/home/u/.local/share/abonix/");
  // No HOME: the user database's home folder, never a relative path.
  EXPECT_EQ(UserDataFolder({nullptr, ""}).front(), '/');
}

TEST(DataFolder, MakeFoldersCreatesTheMissingParts) {
  test::TempDir dir;
  const std::string folder = dir.File("a/b/abonix/");
  MakeFolders(folder);
  struct stat st;
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  MakeFolders(folder);  // already there: nothing to do
}

TEST(DataFolder, MakeFoldersRefusesAFileInTheWay) {
  test::TempDir dir;
  dir.Write("a", "x");
  try {
    MakeFolders(dir.File("a/abonix/"));
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.path(), dir.File("a"));
  }
}

}  // namespace
}  // namespace abonix
