// The record encoders of the sample city: worked records byte for byte, the choice of control
// values, packed text, the limits of each format, the Street line and the database file writer.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/database_header.h"
#include "mkcity/city_encoders.h"
#include "support/temp_dir.h"
#include "text/packed_text.h"
#include "tools/city_scan_support.h"

namespace abonix::test::city {
namespace {

using namespace abonix::city;

// Each case encodes into an empty string and must give exactly the listed bytes. The fields set
// below are the ones those bytes were worked out from, so changing any field here means working
// the bytes out again.
TEST(CityEncoders, WorkedRecordsGiveTheirBytes) {
  // The texts live in named strings because the records only refer to them, so these strings must
  // outlive every encoding below.
  const std::string iva = W("ИВА");
  ApartmentRecord subscriber;
  subscriber.surname = iva;
  // Initials are single chars, so each takes the first byte of its converted letter.
  subscriber.initials = {W("А")[0], W("Б")[0]};
  subscriber.street = 5;
  subscriber.house = 12;
  subscriber.letter = 1;
  subscriber.building = 2;
  subscriber.apartment = 23;
  subscriber.phone = 454851;

  // The organization's name and key words are views as well, so these strings are kept for the
  // whole test.
  const std::string school = W("ШКОЛА 5"), sk = W("ШК"), obsh = W("ОБЩ"), director = W("ДИРЕКТОР");
  OrganizationRecord org;
  org.name = school;
  org.street = 5;
  org.house = 12;
  // Only the first three key words are given, the middle one empty; the rest keep their empty
  // defaults.
  org.words = {sk, "", obsh};

  const std::string ivanov = W("ИВАНОВ");

  struct Case {
    const char* what;
    std::function<void(std::string&)> encode;
    const char* hex;
  };
  const Case cases[] = {
      {"format 2",
       [&](std::string& out) { ApartmentEncoder(kFormatApartments).Append(subscriber, out); },
       "03 29 00 02 03 73 01 0C 6F 80 81 88 82 80"},
      {"format 6",
       [&](std::string& out) { ApartmentEncoder(kFormatApartmentsWin).Append(subscriber, out); },
       "0C 6F 73 01 29 00 02 03 03 C8 C2 C0 C0 C1"},
      {"organization main record", [&](std::string& out) { AppendOrganization(org, out); },
       "07 28 00 00 03 00 00 6E 20 A4 16 00 0F 05 00 80 41 EE 60 64 2F"},
      {"organization line",
       [&](std::string& out) {
         AppendOrganizationLine({director, 454851}, out);
       },
       "88 03 0C 6F DA 9E 66 A0 68 A4"},
      {"pager, then the same name again",
       [&](std::string& out) {
         // One encoder takes both records, so the second is encoded right after a record with the
         // same name.
         PagerEncoder pagers;
         pagers.Append({ivanov, "", 2, 12345}, out);
         pagers.Append({ivanov, "", 1, 12345}, out);
       },
       "06 00 29 03 03 C8 C2 C0 CD CE C2 00 00 19 03 03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out;
    // Each case gets its own empty output, so no bytes from one case reach the next.
    c.encode(out);
    EXPECT_EQ(out, Hex(c.hex));
  }
}

// Control value of every record of an encoded run (format 2: byte 0; format 6: byte 8).
std::vector<int> ControlValues(std::uint8_t format, const std::string& bytes) {
  std::vector<int> values;
  // Any format other than format 2 is read at byte 8, so this helper fits only the two apartment
  // formats.
  const std::size_t at = format == kFormatApartments ? 0 : 8;
  for (std::size_t p = 0; p < bytes.size();) {
    // The bytes must end on a record boundary, or this reads past them. The cast through uint8_t
    // keeps bytes 128 to 255 from turning negative.
    const int c = static_cast<std::uint8_t>(bytes[p + at]);
    values.push_back(c);
    // A record is 11 bytes, plus that many surname bytes when the control is 1 to 30; 0 and 31 add
    // none. Control 6 gives a 17-byte record, 31 an 11-byte one.
    p += 11 + (c >= 1 && c <= 30 ? c : 0);
  }
  return values;
}

TEST(CityEncoders, ControlValuesFollowWhatEachFormatRemembers) {
  // The masculine and feminine forms alternate and repeat, so the two formats' memories part ways.
  // ПЕТРОВСКИЙ shares their start but is a new surname, carried in full.
  const std::vector<std::string> run = {W("ПЕТРОВ"),  W("ПЕТРОВА"),    W("ПЕТРОВ"),    W("ПЕТРОВА"),
                                        W("ПЕТРОВА"), W("ПЕТРОВСКИЙ"), W("ПЕТРОВСКИЙ")};
  struct Case {
    std::uint8_t format;
    std::vector<int> controls;
  };
  // Format 2 keeps remembering ПЕТРОВ after 31; format 6 remembers ПЕТРОВА.
  const Case cases[] = {{kFormatApartments, {6, 31, 0, 31, 31, 10, 0}},
                        {kFormatApartmentsWin, {6, 31, 6, 31, 0, 10, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    ApartmentEncoder encoder(c.format);
    std::string bytes;
    // ApartmentRecord{surname} sets only the surname; the other fields keep their defaults, which
    // the encoder takes.
    for (const std::string& surname : run) encoder.Append(ApartmentRecord{surname}, bytes);
    EXPECT_EQ(ControlValues(c.format, bytes), c.controls);

    // After Reset the next record carries its surname again.
    encoder.Reset();
    std::string again;
    encoder.Append(ApartmentRecord{run.back()}, again);
    // Without Reset this surname would give 0, as the last record of the run shows. After Reset it
    // gives 10, its own byte length.
    EXPECT_EQ(ControlValues(c.format, again), std::vector<int>{10});
  }
}

TEST(CityEncoders, PackedTextDecodesToWhatWasPacked) {
  // Every character the alphabet holds, each once, in code order.
  std::string alphabet;
  // Codes 0 to 56 index PackedCharTable, so the alphabet is its 57 characters in code order, with
  // code 0 (the blank) first.
  for (int code = 0; code < 57; ++code)
    alphabet.push_back(static_cast<char>(PackedCharTable[code]));
  // Each n takes the last n characters, so every length from 0 to 57 is tried. The blank only
  // appears in the full alphabet.
  for (std::size_t n = 0; n <= alphabet.size(); ++n) {
    SCOPED_TRACE(n);
    const std::string text = alphabet.substr(alphabet.size() - n);
    ASSERT_TRUE(IsPackable(text));
    std::string packed;
    PackText(text, packed);
    // The packed size depends only on the character count, and PackText must give exactly that
    // many bytes.
    ASSERT_EQ(packed.size(), static_cast<std::size_t>(PackedLength(static_cast<std::uint8_t>(n))));
    Text255 decoded;
    // The character count is passed apart from the bytes, so decoding needs the caller to know how
    // many characters were packed.
    DecodePackedText(reinterpret_cast<const std::uint8_t*>(packed.data()),
                     static_cast<std::uint8_t>(n), decoded);
    EXPECT_EQ(decoded.str(), text);
  }

  std::string worked;
  PackText(W("0АЕФ"), worked);
  // Four characters give three bytes here.
  EXPECT_EQ(worked, Hex("8A 96 9B"));
  std::string blanks;
  PackText("     ", blanks);  // a blank takes code 0
  // Five blanks give four zero bytes, so blanks pack as zero bits and the size still follows the
  // count alone.
  EXPECT_EQ(blanks, std::string(4, '\0'));
}

TEST(CityEncoders, CharactersWithoutACodeAreRefused) {
  // Lowercase letters, Ё, Latin letters, a NUL byte and № have no code. One such character is
  // enough to refuse the whole text.
  for (const std::string& text :
       {W("школа"), W("ЁЛКА"), std::string("SCHOOL"), std::string(1, '\0'), W("ШКОЛА №5")}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(IsPackable(text));
    std::string out;
    EXPECT_THROW(PackText(text, out), std::invalid_argument);
    // Organization lines use the same alphabet, so the same texts make AppendOrganizationLine
    // throw too.
    EXPECT_THROW(AppendOrganizationLine({text, 1}, out), std::invalid_argument);
  }
  // Blanks, digits, quotes, brackets, Ь and the listed signs all have codes.
  EXPECT_TRUE(IsPackable(W("ДЕТСКИЙ САД \"ЬЬ\" (ЯСЛИ-САД) 5/1 =+|?*,.'")));
}

TEST(CityEncoders, ValuesTheFormatsCannotHoldAreRefused) {
  // long_name is 31 identical bytes, one more than the longest surname a record may carry itself.
  const std::string name = W("ИВАНОВ"), long_name(31, static_cast<char>(0xC0));
  // Each encoder on a valid record changed by one field.
  using ApartmentChange = void (*)(ApartmentRecord&);
  using OrganizationChange = void (*)(OrganizationRecord&);
  using PagerChange = void (*)(PagerRecord&);
  // Each helper starts from a record that encodes, so any throw comes from the one changed field.
  // The surname is set because an empty one is refused, and pager names get "A" for the same
  // reason.
  auto apartment = [&](ApartmentChange change) {
    ApartmentRecord r;
    r.surname = name;
    change(r);
    std::string out;
    ApartmentEncoder(kFormatApartments).Append(r, out);
  };
  auto organization = [&](OrganizationChange change) {
    OrganizationRecord r;
    change(r);
    std::string out;
    AppendOrganization(r, out);
  };
  auto pager = [&](PagerChange change) {
    PagerRecord r;
    r.name = "A";
    change(r);
    std::string out;
    PagerEncoder().Append(r, out);
  };
  struct Case {
    const char* what;
    std::function<void()> encode;
  };
  // The refused values are powers of two: street 2^13, house 2^10, letter 2^3, building 2^6,
  // apartment 2^12, telephones 2^20. One less than each is taken, as the end of the test shows.
  const Case cases[] = {
      {"street 8192", [&] { apartment([](ApartmentRecord& r) { r.street = 8192; }); }},
      {"house 1024", [&] { apartment([](ApartmentRecord& r) { r.house = 1024; }); }},
      {"letter 8", [&] { apartment([](ApartmentRecord& r) { r.letter = 8; }); }},
      {"building 64", [&] { apartment([](ApartmentRecord& r) { r.building = 64; }); }},
      {"apartment 4096", [&] { apartment([](ApartmentRecord& r) { r.apartment = 4096; }); }},
      {"telephone 2^20", [&] { apartment([](ApartmentRecord& r) { r.phone = 1u << 20; }); }},
      {"empty surname", [&] { apartment([](ApartmentRecord& r) { r.surname = {}; }); }},
      {"surname of 31 bytes",
       [&] {
         ApartmentRecord r;
         r.surname = long_name;
         std::string out;
         // A fresh format-6 encoder refuses a 31-byte surname. Controls 1 to 30 are surname
         // lengths and 31 marks a feminine form, so no control can stand for 31 carried bytes.
         ApartmentEncoder(kFormatApartmentsWin).Append(r, out);
       }},
      {"apartment format 3", [&] { ApartmentEncoder encoder(kFormatOrganizations); }},
      {"organization name of 128",
       [&] {
         // The two literals join into a name of 128 blanks. 127 characters are taken, as the
         // 127-digit name at the end shows.
         organization([](OrganizationRecord& r) {
           r.name =
               "                                                                                   "
               "                                             ";
         });
       }},
      {"key word of 8",
       [&] { organization([](OrganizationRecord& r) { r.words[2] = "ABCDEFGH"; }); }},
      {"organization apartment 4096",
       [&] { organization([](OrganizationRecord& r) { r.apartment = 4096; }); }},
      {"organization street 8192",
       [&] { organization([](OrganizationRecord& r) { r.street = 8192; }); }},
      {"line telephone 2^20",
       [&] {
         std::string out;
         // Organization lines have the same 20-bit telephone bound as apartments.
         AppendOrganizationLine({"", 1u << 20}, out);
       }},
      {"pager name empty", [&] { pager([](PagerRecord& r) { r.name = ""; }); }},
      {"pager name of 64",
       [&] {
         pager([](PagerRecord& r) {
           // 64 characters are refused; 63 are taken, for the name and the street alike.
           r.name = "1234567890123456789012345678901234567890123456789012345678901234";
         });
       }},
      {"pager street of 64",
       [&] {
         pager([](PagerRecord& r) {
           r.street = "1234567890123456789012345678901234567890123456789012345678901234";
         });
       }},
      {"operator 16", [&] { pager([](PagerRecord& r) { r.operator_code = 16; }); }},
      {"pager telephone 2^20", [&] { pager([](PagerRecord& r) { r.phone = 1u << 20; }); }},
      {"fixed notebook texts of 122 bytes",
       [&] {
         // 116 bytes plus six one-byte texts is 122 bytes of text, one over the 121 a fixed
         // notebook record holds.
         std::string out, t(116, 'x');
         AppendNotebookFixed({t, "a", "b", "c", "d", "e", "f"}, out);
       }},
      {"notebook text of 256",
       [&] {
         // 256 bytes is one over the 255 that a packed notebook text can have.
         std::string out, t(256, 'x');
         AppendNotebookPacked({t, "", "", "", "", "", ""}, out);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(c.encode(), std::invalid_argument);
  }
  // The largest values each field holds are taken.
  EXPECT_NO_THROW(apartment([](ApartmentRecord& r) {
    r.street = 8191;
    r.house = 1023;
    r.letter = 7;
    r.building = 63;
    r.apartment = 4095;
    r.phone = (1u << 20) - 1;
  }));
  EXPECT_NO_THROW(pager([](PagerRecord& r) {
    r.name = "123456789012345678901234567890123456789012345678901234567890123";
    r.street = r.name;
    r.operator_code = 15;
  }));
  EXPECT_NO_THROW(organization([](OrganizationRecord& r) {
    r.name =
        "123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890"
        "1234567890123456789012345678901234567";
    // Key words take up to 7 characters; 8 are refused.
    for (std::string_view& w : r.words) w = "1234567";
  }));
}

TEST(CityEncoders, NotebookRecordsHaveTheirLayoutSizes) {
  std::string out;
  // A fixed notebook record is 128 bytes. With all texts empty, every byte is zero, the length
  // bytes included.
  AppendNotebookFixed({}, out);
  EXPECT_EQ(out, std::string(128, '\0'));  // seven empty texts, zeros after them

  out.clear();
  const std::string t115(115, 'x');
  // Seven length bytes plus 121 text bytes fill the 128 exactly, which is where the 121 limit
  // comes from.
  AppendNotebookFixed({t115, "1", "2", "3", "4", "5", "6"}, out);  // exactly 121 bytes of text
  ASSERT_EQ(out.size(), 128u);
  // The last text ends the record, as length byte 1 then "6", with no padding left after it.
  EXPECT_EQ(out.substr(out.size() - 2), std::string("\x01") + "6");

  out.clear();
  const std::string t255(255, 'y');
  AppendNotebookPacked({t255, t255, t255, t255, t255, t255, t255}, out);
  // Each text takes a length byte plus its bytes, so 7 × 256 = 1792. Nothing pads a packed record.
  EXPECT_EQ(out.size(), 1792u);
  out.clear();
  // The expected bytes are 1 "a", 2 "bc", four zero lengths, then 1 "d": 11 bytes. The size is
  // given because the literal holds NULs.
  AppendNotebookPacked({"a", "bc", "", "", "", "", "d"}, out);
  EXPECT_EQ(out, std::string("\x01"
                             "a"
                             "\x02"
                             "bc"
                             "\0\0\0\0"
                             "\x01"
                             "d",
                             11));
}

TEST(CityEncoders, StreetLinesLoadBackAsTheNamesWritten) {
  TempDir dir;
  const std::vector<std::string> names = {W("Ленина ул."), W("1-я Садовая ул."),
                                          W("Мельникова-Печерского пер."), W("Ёлочная ул.")};
  std::string file;
  // Each call appends one converted line to the end of file.
  for (const std::string& n : names) AppendStreetLine(n, file);
  EXPECT_EQ(file.substr(0, 12), Hex("8B A5 AD A8 AD A0 20 E3 AB 2E 0D 0A"));  // CP866, CR LF

  // ShowAll gets the same names. Its street table must give them back in the same order, numbered
  // from 1.
  ShowAll show(dir, names);
  ASSERT_EQ(show.streets.Count, names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(show.streets.Name(static_cast<int>(i) + 1), names[i]);
}

TEST(CityEncoders, DatabaseFileIsTheHeaderThenEveryByteAppended) {
  TempDir dir;
  // The old file is longer than what will be written, so the writer must cut it rather than leave
  // its tail.
  const std::string path = dir.Write("City.Phn", std::string(5'000'000, 'z'));  // longer: emptied
  const std::string title = W("  Квартирные телефоны  "), code = W("(8312)"), city = W("Бор");
  std::string expected;
  {
    // The writer lives in this block so that it is gone before the file is read.
    DatabaseFileWriter writer(path, {title, kFormatApartmentsWin, code, city});
    // More than one flush of records, in pieces of every size.
    for (int i = 0; expected.size() < 3 * DatabaseFileWriter::kFlushSize; ++i) {
      const std::string piece(static_cast<std::size_t>(i % 97), static_cast<char>(i));
      writer.buffer() += piece;
      expected += piece;
      // Whatever MaybeFlush writes at each call, the file must still be the header followed by
      // every piece in order.
      writer.MaybeFlush();
    }
    writer.Close();
    // bytes_written counts the 256-byte header as well as the records.
    EXPECT_EQ(writer.bytes_written(), static_cast<std::int64_t>(256 + expected.size()));
  }
  const std::string file = TempDir::Read(path);
  ASSERT_EQ(file.size(), 256 + expected.size());
  // EXPECT_TRUE on == keeps a failure from printing megabytes of both strings.
  EXPECT_TRUE(file.substr(256) == expected);

  THeader header{};
  ASSERT_EQ(ReadHeader(header, path), 256u);
  EXPECT_EQ(HeaderFormat(header), kFormatApartmentsWin);
  // The title comes back without the blanks that surrounded it when given to the writer.
  EXPECT_EQ(HeaderTitle(header).str(), W("Квартирные телефоны"));
  EXPECT_EQ(HeaderCityCode(header).str(), code);
  EXPECT_EQ(HeaderCityName(header).str(), city);
  // The header's first and last bytes stay zero.
  EXPECT_EQ(header[0], 0);
  EXPECT_EQ(header[255], 0);
}

}  // namespace
}  // namespace abonix::test::city
