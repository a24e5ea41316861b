// The notebook scanner, both layouts.

#include <gtest/gtest.h>

#include "search/scan_fixtures.h"

namespace abonix::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

std::vector<std::string> Texts(std::initializer_list<const char*> utf8) {
  std::vector<std::string> out;
  for (const char* t : utf8) out.push_back(W(t));
  return out;
}

const std::vector<std::string> kPetrov =
    Texts({"Петров Иван", "(8312)123456", "Садовая", "5а/1", "12а", "1 мая", "друг"});
const std::vector<std::string> kSidorova = Texts({"Сидорова", "7654321", "", "", "", "", ""});
const std::vector<std::string> kEmpty = Texts({"", "", "", "", "", "", ""});

const Rows kPetrovRow = {
    {"1", "Петров Иван", "Садовая", "5а/1", "12", "(8312) 12-34-56", "1 мая", "друг"}};

TEST(NotebookScanner, WorkedRecordInBothLayouts) {
  for (NotebookKind kind : {kNotebookFixed, kNotebookPacked}) {
    SCOPED_TRACE(kind);
    ScanFixture f;
    const std::string record =
        kind == kNotebookFixed ? NotebookFixed(kPetrov) : NotebookFields(kPetrov);
    f.engine.RunFindMy(f.Write(kind == kNotebookFixed ? 1 : 5, record), false, kind);
    EXPECT_EQ(f.Found(), kPetrovRow);
    EXPECT_EQ(f.engine.CurAbonent.House, 5);
    EXPECT_EQ(f.engine.CurAbonent.Letter, 33);
    EXPECT_EQ(f.engine.CurAbonent.Building, 1);
    EXPECT_EQ(f.engine.DbRecordCount, 1);
    EXPECT_EQ(f.engine.ProgressDone, static_cast<std::int64_t>(256 + record.size()));
  }
}

// The city code in brackets is put aside while the number is matched.
TEST(NotebookScanner, TelephoneWithCityCodeIsMatchedWithoutIt) {
  struct Case {
    TextMode mode;
    const char* value;
    bool found;
  };
  const Case cases[] = {
      {kModeEqual, "123456", true},
      {kModePrefix, "12", true},
      {kModePrefix, "(8312)", false},
      {kModeEqual, "7654321", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ScanFixture f;
    SetText(f.engine.Cond.PhoneCond, c.mode, c.value);
    f.engine.RunFindMy(f.Write(5, NotebookFields(kPetrov)), false, kNotebookPacked);
    EXPECT_EQ(f.Found(), c.found ? kPetrovRow : Rows{});
  }
}

// Three fixed records, the last two taken from the carried tail; the padding holds anything.
TEST(NotebookScanner, FixedRecordsWhateverThePaddingHolds) {
  ScanFixture f;
  f.engine.RunFindMy(f.Write(1, NotebookFixed(kPetrov, '\0') + NotebookFixed(kSidorova, '\xFF') +
                                    NotebookFixed(kEmpty, '\x07')),
                     false, kNotebookFixed);
  EXPECT_EQ(f.Column(1), (std::vector<std::string>{"Петров Иван", "Сидорова", ""}));
  EXPECT_EQ(f.Column(5), (std::vector<std::string>{"(8312) 12-34-56", "7-65-43-21", ""}));
  EXPECT_EQ(f.engine.DbRecordCount, 3);
  EXPECT_EQ(f.engine.ProgressDone, 256 + 384);
}

// Every field of a fixed record stops at the record's 128-byte end: a length byte that runs past
// it gives the bytes inside, and fields after it are empty; the next record is read whole.
TEST(NotebookScanner, FixedRecordFieldsStopAtTheRecordEnd) {
  std::string cut = NotebookFields({W("Длинный"), "123"});  // 8 + 4 bytes
  cut.push_back(static_cast<char>(200));                    // street: 200 bytes announced
  cut.append(128 - cut.size(), 'X');                        // only 115 are in the record
  ASSERT_EQ(cut.size(), 128u);
  // A record whose seventh length byte is its last byte, announcing more.
  std::string last_byte = NotebookFields({std::string(115, 'N'), "", "", "", "", ""});
  last_byte.push_back(static_cast<char>(50));
  ASSERT_EQ(last_byte.size(), 122u);
  last_byte.resize(128, 'R');
  std::string at_end = NotebookFields({std::string(120, 'M'), "", "", "", "", ""});
  at_end.push_back(static_cast<char>(10));  // the remark's length byte is the 127th
  ASSERT_EQ(at_end.size(), 127u);
  at_end.push_back('Z');

  ScanFixture f;
  f.engine.RunFindMy(f.Write(1, cut + last_byte + at_end + NotebookFixed(kSidorova)), true,
                     kNotebookFixed);
  const Rows rows = f.Found();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][1], "Длинный");
  EXPECT_EQ(rows[0][2], std::string(115, 'X'));
  EXPECT_EQ(rows[0][3], "");
  EXPECT_EQ(rows[0][7], "");
  EXPECT_EQ(rows[1][7], std::string(6, 'R'));
  EXPECT_EQ(rows[2][7], "Z");
  EXPECT_EQ(rows[3][1], "Сидорова");
  EXPECT_EQ(f.engine.DbRecordCount, 4);
}

// Opening a section shows every record, whatever the conditions say; a search shows matches.
TEST(NotebookScanner, OutputAllIgnoresTheConditions) {
  const std::string records = NotebookFields(kPetrov) + NotebookFields(kSidorova);
  ScanFixture f;
  SetText(f.engine.Cond.SurnameCond, kModePrefix, "СИД");
  const std::string path = f.Write(5, records);
  f.engine.RunFindMy(path, true, kNotebookPacked);
  EXPECT_EQ(f.Column(1), (std::vector<std::string>{"Петров Иван", "Сидорова"}));
  f.engine.FoundCount = 0;
  f.engine.RunFindMy(path, false, kNotebookPacked);
  EXPECT_EQ(f.Column(1), std::vector<std::string>{"Сидорова"});
}

TEST(NotebookScanner, StreetTextAndApartmentNumber) {
  struct Case {
    const char* apartment;
    const char* shown;
  };
  const Case cases[] = {{"12а", "12"}, {"", ""}, {"кв", ""}, {" 7", "7"}, {"65537", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apartment);
    ScanFixture f;
    f.engine.RunFindMy(
        f.Write(5, NotebookFields(Texts({"А", "1", "Мира пр.", "", c.apartment, "", ""}))), false,
        kNotebookPacked);
    ASSERT_EQ(f.Found().size(), 1u);
    EXPECT_EQ(f.Found()[0][2], "Мира пр.");
    EXPECT_EQ(f.Found()[0][4], c.shown);
  }
}

}  // namespace
}  // namespace abonix::test
