// Records written by the sample-city encoders come back through the scanners as the rows they
// should give: every format, every field at its limits, and files whose records end on, or
// straddle, the 256 KB block boundary.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/database_header.h"
#include "mkcity/city_encoders.h"
#include "mkcity/city_random.h"
#include "support/temp_dir.h"
#include "tools/city_scan_support.h"

namespace abonix::test::city {
namespace {

using namespace abonix::city;

// 262144 bytes, the 256 KB block that the cases below line their records up against.
constexpr std::size_t kBlock = 262144;

// Test names and failure messages show a case by what it is about.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  // gtest takes only letters, digits and underscores in parameter names, so every other character
  // becomes '_'. For example, "ends on the block" becomes "ends_on_the_block".
  std::string name;
  for (const char* p = info.param.what; *p; ++p)
    name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
  return name;
}

// Street names of the fixture; street numbers up to two past them are drawn.
std::vector<std::string> FixtureStreets() {
  // There are five names, so street numbers 1 to 5 have a name and 6 and 7 do not.
  std::vector<std::string> names;
  for (const char* n : {"Ленина ул.", "Садовая ул.", "1-я Заводская ул.", "Мира пр.", "Минина пл."})
    names.push_back(W(n));
  return names;
}

std::string RandomText(SplitMix64& rng, std::string_view alphabet, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i)
    s.push_back(alphabet[rng.Below(static_cast<std::uint32_t>(alphabet.size()))]);
  return s;
}

// Writes a database: header, then the encoded records.
std::string WriteDatabase(const TempDir& dir, const char* name, std::uint8_t format,
                          const std::string& records) {
  const std::string path = dir.File(name);
  // The header's title, city code and city name are empty; only the format is set.
  DatabaseFileWriter writer(path, {"", format, "", ""});
  // The buffer takes every record at once, and Close writes it after the header.
  writer.buffer() = records;
  writer.Close();
  return path;
}

// --- apartments ---

struct ApartmentCase {
  const char* what;
  int count;
  int surname_size;  // 0: surnames of every length, repeated and feminine forms among them
};

// gtest prints a parameter through PrintTo, so failures show just the case's what.
void PrintTo(const ApartmentCase& c, std::ostream* os) {
  *os << c.what;
}

class ApartmentRoundTrip : public ::testing::TestWithParam<ApartmentCase> {};

TEST_P(ApartmentRoundTrip, EveryRecordComesBackInBothFormats) {
  const ApartmentCase& c = GetParam();
  // The count is part of the seed, so each case draws its own fixed sequence and every run repeats
  // it.
  SplitMix64 rng(7, static_cast<std::uint64_t>(c.count));
  const std::string upper = W("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЫЭЮЯ");

  // Surnames live here; the records point into it.
  std::vector<std::string> pool;
  // With a fixed length, every record is 11 + surname_size bytes, which is what places records on
  // the block boundary.
  if (c.surname_size > 0) {
    // Two alternating surnames of one length: every record carries its surname.
    pool = {std::string(static_cast<std::size_t>(c.surname_size), upper[0]),
            std::string(static_cast<std::size_t>(c.surname_size), upper[1])};
  } else {
    for (int i = 0; i < 60; ++i) {
      std::string m = RandomText(rng, upper, 1 + rng.Below(29));
      pool.push_back(m);
      pool.push_back(m + W("А"));  // the feminine form, 2 to 30 bytes (31 when m has 30)
    }
    // This pair gives the longest surname, 30 bytes, and its 31-byte feminine form.
    pool.push_back(std::string(30, upper[5]));
    pool.push_back(std::string(30, upper[5]) + W("А"));  // 31 bytes: only as a feminine form
  }
  std::vector<ApartmentRecord> records;
  // surname keeps its value across records, so that a run can go on from the previous one.
  std::size_t surname = 0;
  for (int i = 0; i < c.count; ++i) {
    ApartmentRecord r;
    if (c.surname_size > 0) {
      surname = static_cast<std::size_t>(i % 2);
    } else if (rng.Percent(40)) {  // a run goes on: same surname, or its other form
      // XOR 1 switches between a surname and its feminine form, which sit next to each other in
      // pool.
      if (rng.Percent(50)) surname ^= 1;
    } else {
      // Even indexes hold the masculine forms, so a new run always starts with one of the 61
      // pairs.
      surname = 2 * rng.Below(static_cast<std::uint32_t>(pool.size() / 2));
    }
    r.surname = pool[surname];
    // One record in ten gets blank initials, which format 2 leaves out of the shown name.
    r.initials = rng.Percent(10) ? std::array<char, 2>{' ', ' '}
                                 : std::array<char, 2>{upper[rng.Below(29)], upper[rng.Below(29)]};
    r.street = static_cast<std::uint16_t>(rng.Below(8));  // 0, the five names, two beyond
    // 1023, 63, 4095 and 2^20−1 are each field's largest value, each drawn 5% of the time.
    r.house = static_cast<std::uint16_t>(rng.Percent(5) ? 1023 : rng.Below(200));
    r.letter = static_cast<std::uint8_t>(rng.Below(8));
    r.building = static_cast<std::uint8_t>(rng.Percent(5) ? 63 : rng.Below(4));
    r.apartment = static_cast<std::uint16_t>(rng.Percent(5) ? 4095 : rng.Below(300));
    r.phone = rng.Percent(5) ? (1u << 20) - 1 : rng.Below(1u << 20);
    records.push_back(r);
  }

  TempDir dir;
  const std::vector<std::string> streets = FixtureStreets();
  ShowAll show(dir, streets);
  // Both formats encode the same records and overwrite the same file in turn.
  for (std::uint8_t format : {kFormatApartments, kFormatApartmentsWin}) {
    SCOPED_TRACE(static_cast<int>(format));
    ApartmentEncoder encoder(format);
    std::string bytes;
    for (const ApartmentRecord& r : records) encoder.Append(r, bytes);
    if (c.surname_size > 0) {
      ASSERT_EQ(bytes.size(), static_cast<std::size_t>(c.count) * (11u + c.surname_size));
    }
    const std::string path = WriteDatabase(dir, "Flats.Phn", format, bytes);

    const std::vector<Cells> rows = show.Scan([&](test::OpenSearchEngine& e) {
      // Format 2 and format 6 are each scanned with their own function.
      format == kFormatApartments ? e.RunFindComp(path) : e.RunFindComp_(path);
    });
    EXPECT_EQ(show.engine.DbRecordCount, c.count);
    // show keeps one engine for both formats, so the count is cleared before the second scan.
    show.engine.DbRecordCount = 0;
    ASSERT_EQ(rows.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      const ApartmentRecord& r = records[i];
      std::string name(r.surname);
      // Format 6 always adds initials, blank ones included; format 2 adds them only when they are
      // not blank.
      if (format == kFormatApartmentsWin || r.initials != std::array<char, 2>{' ', ' '})
        name += std::string(" ") + r.initials[0] + "." + r.initials[1] + ".";
      // The cells are, in order: name, street, house, apartment, telephone, then two empty cells.
      const Cells expected = {name,
                              StreetCell(streets, r.street),
                              House(r.house, r.letter, r.building),
                              DecimalOrEmpty(r.apartment),
                              DirectoryPhone(r.phone),
                              "",
                              ""};
      ASSERT_EQ(rows[i], expected) << "record " << i;
    }
  }
}

// The case "ends on the block" uses kBlock/16 records of 16 bytes, which end at 262144. In the
// longest case, records are 41 bytes; 41 × 6393 = 262113, so record 6394 crosses the first block's
// end, and 12788 records reach past the second.
INSTANTIATE_TEST_SUITE_P(
    CityRoundTrip, ApartmentRoundTrip,
    ::testing::Values(ApartmentCase{"mixed", 30000, 0},
                      ApartmentCase{"ends on the block", int{kBlock / 16}, 5},
                      ApartmentCase{"one record past the block", int{kBlock / 16} + 1, 5},
                      ApartmentCase{"longest records straddle", int{2 * kBlock / 41} + 1, 30}),
    CaseName<ApartmentCase>);

// --- organizations ---

struct Organization {
  std::string name;
  std::uint16_t street = 0, house = 0, apartment = 0;
  std::uint8_t letter = 0, building = 0;
  // The eight key words are owned here, and the encoded record refers to them.
  std::array<std::string, 8> words;
  std::vector<std::pair<std::string, std::uint32_t>> lines;
};

struct OrganizationCase {
  const char* what;
  int count;
  bool longest;  // names of 127 characters and words of 7: main records of 149 bytes
};

void PrintTo(const OrganizationCase& c, std::ostream* os) {
  *os << c.what;
}

class OrganizationRoundTrip : public ::testing::TestWithParam<OrganizationCase> {};

TEST_P(OrganizationRoundTrip, EveryLineComesBackUnderItsOrganization) {
  const OrganizationCase& c = GetParam();
  SplitMix64 rng(11, static_cast<std::uint64_t>(c.count));
  const std::string alphabet = W("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ0123456789 \"'()*,-./?|=+ь");
  std::vector<Organization> orgs;
  std::string bytes;
  for (int i = 0; i < c.count; ++i) {
    Organization o;
    // Names are 0 to 127 characters long.
    o.name = RandomText(rng, alphabet, c.longest ? 127 : rng.Below(128));
    o.street = static_cast<std::uint16_t>(rng.Below(8));
    o.house = static_cast<std::uint16_t>(rng.Below(1024));
    o.letter = static_cast<std::uint8_t>(rng.Below(8));
    o.building = static_cast<std::uint8_t>(rng.Below(64));
    // Seven organizations in ten have apartment 0.
    o.apartment = static_cast<std::uint16_t>(rng.Percent(30) ? rng.Below(4096) : 0);
    for (std::string& w : o.words) w = RandomText(rng, alphabet, c.longest ? 7 : rng.Below(8));
    // In the longest case an organization has 0 or 1 lines; otherwise it has 0 to 6.
    const std::uint32_t lines = c.longest ? rng.Below(2) : rng.Below(7);  // some have none
    for (std::uint32_t l = 0; l < lines; ++l)
      o.lines.emplace_back(RandomText(rng, alphabet, rng.Below(128)), rng.Below(1u << 20));

    OrganizationRecord r;
    r.name = o.name;
    r.street = o.street;
    r.house = o.house;
    r.letter = o.letter;
    r.building = o.building;
    r.apartment = o.apartment;
    // r refers to o's strings, and o is only moved into orgs after the record has been encoded.
    for (std::size_t f = 0; f < 8; ++f) r.words[f] = o.words[f];
    AppendOrganization(r, bytes);
    // The lines come straight after their organization in the byte stream.
    for (const auto& [text, phone] : o.lines) AppendOrganizationLine({text, phone}, bytes);
    orgs.push_back(std::move(o));
  }
  // The stream must pass the first block so that some record crosses or meets its end.
  ASSERT_GT(bytes.size(), kBlock);

  TempDir dir;
  const std::vector<std::string> streets = FixtureStreets();
  ShowAll show(dir, streets);
  const std::string path = WriteDatabase(dir, "Firms.Phn", kFormatOrganizations, bytes);
  const std::vector<Cells> rows =
      show.Scan([&](test::OpenSearchEngine& e) { e.RunFindComp_Org(path); });
  EXPECT_EQ(show.engine.DbRecordCount, c.count);  // main records only

  std::vector<Cells> expected;
  for (const Organization& o : orgs) {
    // An organization without lines gives no row, while its main record still counts.
    if (o.lines.empty()) continue;
    // The remark is word 0, then " " and word 1 if both are non-empty, then ";" if anything came
    // before, then words 2 to 7, each followed by a blank even when it is empty. For example,
    // words "А", "", "Б" and five empty ones give "А;Б" followed by six blanks.
    std::string remark = o.words[0];
    if (!o.words[0].empty() && !o.words[1].empty()) remark += " " + o.words[1];
    if (!remark.empty()) remark += ";";
    for (std::size_t k = 2; k < 8; ++k) remark += o.words[k] + " ";
    expected.push_back({o.name, StreetCell(streets, o.street), House(o.house, o.letter, o.building),
                        DecimalOrEmpty(o.apartment), "", "", remark});
    for (const auto& [text, phone] : o.lines)
      expected.push_back(
          {"   " + text, "", "", DecimalOrEmpty(o.apartment), DirectoryPhone(phone), "", ""});
  }
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i], expected[i]) << "row " << i;
}

// The longest case keeps most organizations to at most one line, so main records make up most of
// the stream.
INSTANTIATE_TEST_SUITE_P(CityRoundTrip, OrganizationRoundTrip,
                         ::testing::Values(OrganizationCase{"mixed", 5000, false},
                                           OrganizationCase{"longest main records", 4000, true}),
                         CaseName<OrganizationCase>);

// --- pagers ---

struct PagerCase {
  const char* what;
  int count;
  int name_size;  // 0: every length, repeated names among them; else fixed sizes
  int street_size;
};

void PrintTo(const PagerCase& c, std::ostream* os) {
  *os << c.what;
}

class PagerRoundTrip : public ::testing::TestWithParam<PagerCase> {};

TEST_P(PagerRoundTrip, EveryRecordComesBack) {
  const PagerCase& c = GetParam();
  SplitMix64 rng(13, static_cast<std::uint64_t>(c.count));
  const std::string alphabet = W("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЫЭЮЯабвгд .,-0123456789");
  // Code 0 shows no operator name.
  const std::vector<std::string> operators = {"", W("Вессолинк"), W("Радуга-поиск"), W("Телеком")};
  std::vector<std::string> names, streets;
  std::vector<PagerRecord> records;
  // The records refer to these strings, and reserving keeps them from moving as the vectors grow.
  names.reserve(static_cast<std::size_t>(c.count));
  streets.reserve(static_cast<std::size_t>(c.count));
  for (int i = 0; i < c.count; ++i) {
    if (c.name_size > 0) {
      // Names alternate between two one-byte repeats, so neighbours always differ and every record
      // carries its name.
      names.push_back(std::string(static_cast<std::size_t>(c.name_size), alphabet[i % 2]));
      streets.push_back(RandomText(rng, alphabet, static_cast<std::size_t>(c.street_size)));
    } else {
      // Three names in ten repeat the previous one, starting a run.
      names.push_back(i > 0 && rng.Percent(30) ? names.back()
                                               : RandomText(rng, alphabet, 1 + rng.Below(63)));
      streets.push_back(RandomText(rng, alphabet, rng.Below(64)));
    }
  }
  // The records are made only after every name and street exists.
  for (int i = 0; i < c.count; ++i)
    records.push_back({names[static_cast<std::size_t>(i)], streets[static_cast<std::size_t>(i)],
                       static_cast<std::uint8_t>(rng.Below(4)), rng.Below(1u << 20)});
  PagerEncoder encoder;
  std::string bytes;
  for (const PagerRecord& r : records) encoder.Append(r, bytes);
  // In the mixed case the stream only needs to come within 200 bytes of a block.
  ASSERT_GT(bytes.size(), kBlock - 200);
  if (c.name_size > 0) {
    // Each record is 5 bytes plus its name and street.
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(c.count) * (5u + c.name_size + c.street_size));
  }

  TempDir dir;
  ShowAll show(dir, FixtureStreets());
  const std::string path = WriteDatabase(dir, "Pagers.Phn", kFormatPagers, bytes);
  const std::vector<Cells> rows =
      show.Scan([&](test::OpenSearchEngine& e) { e.RunFindComp_P(path); });
  ASSERT_EQ(rows.size(), records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const PagerRecord& r = records[i];
    // The name and street come first, the telephone is dashed, and the operator's name is taken by
    // its code.
    const Cells expected = {
        std::string(r.name),       std::string(r.street), "", "", Dashed(Decimal(r.phone)), "",
        operators[r.operator_code]};
    ASSERT_EQ(rows[i], expected) << "record " << i;
  }
}

// The case "ends on the block" has 5 + 30 + 29 = 64 bytes per record, so 4096 records end at
// 262144. In the longest case, 5 + 63 + 63 = 131; 131 × 2001 = 262131, so record 2002 crosses the
// block's end.
INSTANTIATE_TEST_SUITE_P(
    CityRoundTrip, PagerRoundTrip,
    ::testing::Values(PagerCase{"mixed", 12000, 0, 0},
                      PagerCase{"ends on the block", int{kBlock / 64}, 30, 29},  // 64 bytes each
                      PagerCase{"longest records straddle", int{kBlock / 131} + 1, 63, 63}),
    CaseName<PagerCase>);

// --- notebooks ---

struct NotebookCase {
  const char* what;
  bool packed;
  int count;
  bool longest;  // packed records of seven 255-byte texts
};

void PrintTo(const NotebookCase& c, std::ostream* os) {
  *os << c.what;
}

class NotebookRoundTrip : public ::testing::TestWithParam<NotebookCase> {};

TEST_P(NotebookRoundTrip, EveryRecordComesBack) {
  const NotebookCase& c = GetParam();
  SplitMix64 rng(17, static_cast<std::uint64_t>(c.count));
  // The texts include Ё, lowercase and Latin letters, characters that packed text refuses.
  const std::string text = W("АБВГДЕЖЗИКабвгдежзик .,-ЁёXYZxyz");
  const std::string letters = W("абвгдАБВГД");
  std::vector<std::array<std::string, 7>> records;
  std::string bytes;
  for (int i = 0; i < c.count; ++i) {
    std::array<std::string, 7> f;
    f[0] = RandomText(rng, text, c.longest ? 255 : rng.Below(30));
    // Four telephones in ten start with "(8312)", followed by 0 to 7 digits.
    f[1] = (rng.Percent(40) ? "(8312)" : "") + RandomText(rng, "0123456789", rng.Below(8));
    f[2] = RandomText(rng, text, c.longest ? 255 : rng.Below(25));
    // Houses come out as "12", "12" plus a letter, or with "/" and a building number, and some are
    // left empty.
    if (rng.Percent(80)) f[3] = std::to_string(1 + rng.Below(300));
    if (rng.Percent(30)) f[3] += letters[rng.Below(static_cast<std::uint32_t>(letters.size()))];
    if (rng.Percent(20)) f[3].append("/").append(std::to_string(1 + rng.Below(9)));
    if (rng.Percent(80)) f[4] = std::to_string(1 + rng.Below(999));
    // The longest case fills this text with 255 bytes as well.
    f[5] = c.longest ? std::string(255, '1') : rng.Percent(50) ? "01.02.1970" : "";
    f[6] = RandomText(rng, text, c.longest ? 255 : rng.Below(25));
    NotebookRecord record;
    for (std::size_t k = 0; k < 7; ++k) record[k] = f[k];
    if (c.packed) {
      AppendNotebookPacked(record, bytes);
    } else {
      std::size_t size = 0;
      for (const std::string& s : f) size += s.size();
      // Fixed records hold 121 bytes of text, so the excess is cut from the last text. For
      // example, a total of 130 makes f[6] lose 9 bytes.
      if (size > 121) f[6].resize(f[6].size() - std::min(f[6].size(), size - 121));
      // The view is taken again, because the earlier one still has the old length.
      record[6] = f[6];
      AppendNotebookFixed(record, bytes);
    }
    // records keeps the trimmed texts, so the expected rows match what was encoded.
    records.push_back(f);
  }

  TempDir dir;
  ShowAll show(dir, FixtureStreets());
  const std::string path =
      WriteDatabase(dir, "My.Phn", c.packed ? kFormatNotebookPacked : kFormatNotebook, bytes);
  const std::vector<Cells> rows = show.Scan([&](test::OpenSearchEngine& e) {
    // The notebook kind passed must match the format written in the header.
    e.RunFindMy(path, true, c.packed ? kNotebookPacked : kNotebookFixed);
  });
  ASSERT_EQ(rows.size(), records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::array<std::string, 7>& f = records[i];
    // A "(8312)" prefix is kept, then a blank and the dashed rest; other telephones are dashed
    // whole.
    const std::string phone =
        f[1].starts_with("(8312)") ? "(8312) " + Dashed(f[1].substr(6)) : Dashed(f[1]);
    // The telephone (text 1) moves to the fifth cell; the other texts keep their order.
    const Cells expected = {f[0], f[2], f[3], f[4], phone, f[5], f[6]};
    ASSERT_EQ(rows[i], expected) << "record " << i;
  }
}

// Fixed records are 128 bytes, so 2048 of them end at 262144, and three more go past it.
INSTANTIATE_TEST_SUITE_P(
    CityRoundTrip, NotebookRoundTrip,
    ::testing::Values(NotebookCase{"fixed, ends on the block", false, int{kBlock / 128}, false},
                      NotebookCase{"fixed, past the block", false, int{kBlock / 128} + 3, false},
                      NotebookCase{"packed", true, 6000, false},
                      NotebookCase{"packed, longest records", true, 400, true}),
    CaseName<NotebookCase>);

}  // namespace
}  // namespace abonix::test::city
