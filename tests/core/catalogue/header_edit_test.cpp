#include "catalogue/header_edit.h"

#include <gtest/gtest.h>

namespace abonix {
namespace {

TEST(HeaderEditorCaption, ShowsThePathWithoutTheProgramFolder) {
  struct Case {
    std::string path, folder, caption;
  } cases[] = {
      {"/home/u/abonix/Apartments.Phn", "/home/u/abonix/", " Заголовок файла - Apartments.Phn"},
      {"/home/u/abonix/old/My.Phn", "/home/u/abonix/", " Заголовок файла - old/My.Phn"},
      {"/home/u/other/My.Phn", "/home/u/abonix/", " Заголовок файла - /home/u/other/My.Phn"},
      // The comparison is exact: a neighbouring folder whose name begins the same is outside,
      // and so is the same folder spelled in other letter case.
      {"/home/u/abonix2/My.Phn", "/home/u/abonix/", " Заголовок файла - /home/u/abonix2/My.Phn"},
      {"/home/u/Abonix/My.Phn", "/home/u/abonix/", " Заголовок файла - /home/u/Abonix/My.Phn"},
      {"/tmp/Город.Phn", "", " Заголовок файла - /tmp/Город.Phn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(HeaderEditorCaption(c.path, c.folder), c.caption);
  }
}

TEST(FormatCodeToSave, NoChoiceKeepsTheCodeRead) {
  EXPECT_EQ(FormatCodeToSave(6, 2), 6);
  EXPECT_EQ(FormatCodeToSave(0, 3), 0);
  // A code without a name opens with no item chosen; saving must not turn it into 255.
  EXPECT_EQ(FormatCodeToSave(-1, 9), 9);
  EXPECT_EQ(FormatCodeToSave(-1, 200), 200);
}

}  // namespace
}  // namespace abonix
