// Deleted sections go to the home trash as the desktop's file manager expects them: the file in
// files/, where it came from and when in info/, a second file of the same name beside the first.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "workspace/trash.h"

namespace abonix {
namespace {

TEST(Trash, DeletedFilesCanBeBroughtBack) {
  test::TempDir data;
  test::TempDir folder;
  const std::string xdg = data.path() + "share";
  const DataHome env{xdg.c_str(), "/nonexistent"};
  const std::string trash = HomeTrashFolder(env);
  EXPECT_EQ(trash, xdg + "/Trash/");

  const std::string first = folder.Write("Моя книжка.Phn", "first");
  ASSERT_TRUE(MoveToTrash(first, env));
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_EQ(test::TempDir::Read(trash + "files/Моя книжка.Phn"), "first");
  const std::string info = test::TempDir::Read(trash + "info/Моя книжка.Phn.trashinfo");
  EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=" + folder.path() +
                               "%D0%9C%D0%BE%D1%8F%20%D0%BA%D0%BD%D0%B8%D0%B6%D0%BA%D0%B0.Phn\n"
                               "DeletionDate="))
      << info;
  EXPECT_EQ(info.size(), info.find("DeletionDate=") + 13 + 19 + 1);  // YYYY-MM-DDThh:mm:ss

  // The same name again: beside the first, which stays.
  const std::string second = folder.Write("Моя книжка.Phn", "second");
  ASSERT_TRUE(MoveToTrash(second, env));
  EXPECT_EQ(test::TempDir::Read(trash + "files/Моя книжка.Phn"), "first");
  EXPECT_EQ(test::TempDir::Read(trash + "files/Моя книжка.Phn.2"), "second");
  EXPECT_TRUE(std::filesystem::exists(trash + "info/Моя книжка.Phn.2.trashinfo"));
}

TEST(Trash, WithoutATrashTheFileStays) {
  test::TempDir data;
  test::TempDir folder;
  // Where the trash would be made lies a file.
  const std::string blocked = data.Write("file", "x") + "/share";
  const DataHome env{blocked.c_str(), "/nonexistent"};
  const std::string path = folder.Write("Work.Phn", "kept");
  EXPECT_FALSE(MoveToTrash(path, env));
  EXPECT_EQ(test::TempDir::Read(path), "kept");
}

}  // namespace
}  // namespace abonix
