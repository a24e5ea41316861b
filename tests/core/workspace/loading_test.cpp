// Start-up's loading steps: the log lines, the catalogue, the copy targets and the street table.

#include <gtest/gtest.h>

#include "catalogue/database_header.h"
#include "support/recording_messenger.h"
#include "support/temp_dir.h"
#include "text/cp1251.h"
#include "workspace/loading.h"

namespace abonix {
namespace {

void WriteDatabase(const test::TempDir& dir, const std::string& name, std::uint8_t format,
                   const std::string& title_utf8) {
  THeader header{};
  WriteHeader(header, dir.File(name), Text255(Utf8ToCp1251(title_utf8).bytes), format, Text255(),
              Text255());
}

TEST(Loading, LogsEveryStepInOrder) {
  test::TempDir dir;
  WriteDatabase(dir, "Flats.Phn", kFormatApartments, "Квартиры");
  WriteDatabase(dir, "My.Phn", kFormatNotebook, "Мои");
  dir.Write("Street", "Ленина\r\nГагарина\r\n");
  ProgramData data;
  data.ProgramFolder = dir.path();
  test::RecordingMessenger messenger;

  LoadCatalogueLogged(data, messenger);
  LoadStreetsLogged(data, messenger);

  EXPECT_EQ(messenger.log, (std::vector<std::string>{
                               "Рабочая папка - " + dir.path(),
                               "Подключено 2 баз данных",
                               "Из файла Street загружено 2 улиц",
                               "Преобразовано из DOS в Windows 2 улиц",
                           }));
  ASSERT_EQ(data.PhoneData.Count(), 2);
  EXPECT_EQ(data.PhoneData.Databases[0].Format, kFormatNotebook);  // sorted by format
  EXPECT_TRUE(messenger.messages.empty());
}

// A folder with databases but no Street is told so; a folder with no database at all is not
// an error about Street (the window says the folder has no databases yet).
TEST(Loading, MissingStreetFileIsToldOnlyBesideDatabases) {
  for (const bool with_database : {true, false}) {
    SCOPED_TRACE(with_database ? "with a database" : "empty folder");
    test::TempDir dir;
    if (with_database) WriteDatabase(dir, "Flats.Phn", kFormatApartments, "Квартиры");
    ProgramData data;
    data.ProgramFolder = dir.path();
    test::RecordingMessenger messenger;

    LoadCatalogueLogged(data, messenger);
    LoadStreetsLogged(data, messenger);

    EXPECT_EQ(data.PhoneData.Count(), with_database ? 1 : 0);
    EXPECT_EQ(data.StreetTable.Count, 0);
    ASSERT_EQ(messenger.messages.size(), with_database ? 1u : 0u);
    if (with_database) {
      EXPECT_NE(messenger.messages[0].text.find(dir.path() + "street"), std::string::npos);
      EXPECT_EQ(messenger.messages[0].caption, "Ошибка");
    }
    EXPECT_EQ(messenger.log.at(1),
              "Подключено " + std::to_string(data.PhoneData.Count()) + " баз данных");
    EXPECT_EQ(messenger.log.at(2), "Из файла Street загружено 0 улиц");
    EXPECT_EQ(messenger.log.at(3), "Преобразовано из DOS в Windows 0 улиц");
  }
  // No database but a Street that is there: it is read as ever.
  test::TempDir dir;
  dir.Write("STREET", "Ленина\r\n");
  ProgramData data;
  data.ProgramFolder = dir.path();
  test::RecordingMessenger messenger;
  LoadCatalogueLogged(data, messenger);
  LoadStreetsLogged(data, messenger);
  EXPECT_EQ(data.StreetTable.Count, 1);
  EXPECT_TRUE(messenger.messages.empty());
}

TEST(Loading, CopyTargetsAreTheFirstTenNotebooksInCatalogueOrder) {
  test::TempDir dir;
  // Twelve notebooks, half of them packed, between databases of other formats.
  for (int i = 1; i <= 12; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "N%02d.Phn", i);
    WriteDatabase(dir, name, i % 2 ? kFormatNotebook : kFormatNotebookPacked,
                  "Книжка " + std::to_string(i));
  }
  WriteDatabase(dir, "Firms.Phn", kFormatOrganizations, "Фирмы");
  ProgramData data;
  data.ProgramFolder = dir.path();
  test::RecordingMessenger messenger;
  LoadCatalogueLogged(data, messenger);

  const std::vector<CopyTarget> targets = NotebookCopyTargets(data.PhoneData);

  ASSERT_EQ(targets.size(), 10u);
  // The catalogue puts format 1 before format 5; the targets follow the catalogue.
  std::vector<std::string> expected_files;
  for (const TDatabase& db : data.PhoneData.Databases)
    if (db.Format == kFormatNotebook || db.Format == kFormatNotebookPacked)
      expected_files.push_back(db.FileName);
  expected_files.resize(10);
  for (std::size_t i = 0; i < targets.size(); ++i)
    EXPECT_EQ(targets[i].FileName, expected_files[i]);
  // Plain notebooks carry no mark, packed ones a "*".
  for (const CopyTarget& t : targets) {
    const int n = std::stoi(t.FileName.substr(1, 2));
    const std::string mark = n % 2 ? "" : "*";
    EXPECT_EQ(t.Caption, "Книжка " + std::to_string(n) + " (" + t.FileName + ")" + mark);
  }
}

TEST(Loading, PackedNotebookCaptionIsMarked) {
  test::TempDir dir;
  WriteDatabase(dir, "Friends.Phn", kFormatNotebookPacked, "Друзья");
  WriteDatabase(dir, "Nameless.Phn", kFormatNotebook, "");
  ProgramData data;
  data.ProgramFolder = dir.path();
  test::RecordingMessenger messenger;
  LoadCatalogueLogged(data, messenger);

  const std::vector<CopyTarget> targets = NotebookCopyTargets(data.PhoneData);

  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0].Caption, " (Nameless.Phn)");
  EXPECT_EQ(targets[1].Caption, "Друзья (Friends.Phn)*");
}

}  // namespace
}  // namespace abonix
