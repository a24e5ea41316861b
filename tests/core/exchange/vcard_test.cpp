// vCard out of the grid and back, and the cards of other programs in each version: the records
// they give, the records refused and the files refused whole.

#include <gtest/gtest.h>

#include "exchange/exchange_fixtures.h"
#include "exchange/vcard.h"

namespace abonix::test {
namespace {

// Row 1 alone is exported in both versions. The 3.0 card is compared whole; the 4.0 card is
// checked only for the two lines that differ.
TEST(VCardExport, CardOfARow) {
  GridRows rows;
  ShowSection(rows,
              Records({{"Иванов; И.", "(8312)625892", "Ленина", "12", "5", "01.02.1970", "a,b"}}));
  // From the expected text: the name fills FN and N with its ';' escaped as "\;", and (8312)625892
  // comes out as (8312) 62-58-92. The third and fourth fields join as "Ленина,12" in ADR, after
  // the fifth field. 01.02.1970 becomes 1970-02-01, the note's ',' is escaped, and every line ends
  // in CR LF.
  EXPECT_EQ(ExportVCard(rows, 1, 1, VCardVersion::k30),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Иванов\\; И.\r\nN:Иванов\\; И.;;;;\r\n"
            "TEL;TYPE=VOICE:(8312) 62-58-92\r\nADR:;5;Ленина,12;;;;\r\nBDAY:1970-02-01\r\n"
            "NOTE:a\\,b\r\nEND:VCARD\r\n");
  const std::string v4 = ExportVCard(rows, 1, 1, VCardVersion::k40);
  EXPECT_NE(v4.find("VERSION:4.0\r\n"), std::string::npos);
  // In 4.0 the same date loses its dashes: 19700201.
  EXPECT_NE(v4.find("BDAY:19700201\r\n"), std::string::npos);
}

TEST(VCardExport, LongLinesFoldWithinSeventyFiveBytesAndWholeCharacters) {
  std::string name(40, 'x');
  // Each "ж" takes two bytes in UTF-8, so the name is 40 + 120 = 160 bytes and its FN line cannot
  // fit in 75.
  for (int i = 0; i < 60; ++i) name += "ж";
  GridRows rows;
  ShowSection(rows, Records({{name, "", "", "", "", "", ""}}));
  const std::string out = ExportVCard(rows, 1, 1, VCardVersion::k40);
  std::size_t start = 0;
  // Walks the output one CR LF-ended line at a time; start jumps past the two bytes of each CR LF.
  for (std::size_t end; (end = out.find("\r\n", start)) != std::string::npos; start = end + 2) {
    // The 75 bytes count everything before the CR LF, including a fold's leading space.
    EXPECT_LE(end - start, 75u);
    // No line starts inside a character (after its fold space).
    const std::size_t first = out[start] == ' ' ? start + 1 : start;
    // A byte of the form 10xxxxxx continues a UTF-8 character, so finding one first would mean a
    // fold split a "ж" between its two bytes.
    EXPECT_NE(static_cast<unsigned char>(out[first]) & 0xC0, 0x80);
  }
  // At least one fold must be present, or the checks above would also pass on unfolded output.
  EXPECT_NE(out.find("\r\n "), std::string::npos);
}

TEST(VCardRoundTrip, SectionComesBackTheSame) {
  const std::vector<NoteRecord> section = HardSection();
  for (VCardVersion v : {VCardVersion::k30, VCardVersion::k40}) {
    SCOPED_TRACE(v == VCardVersion::k30 ? "3.0" : "4.0");
    GridRows rows;
    ShowSection(rows, section);
    // Rows start at 1, so RowCount() - 1 is the last row and the whole section goes out and comes
    // back.
    const ImportResult back = ImportVCard(ExportVCard(rows, 1, rows.RowCount() - 1, v));
    EXPECT_EQ(back.error, "");
    EXPECT_TRUE(back.refused.empty());
    // The records are compared as texts against what saving the grid rows would store, not against
    // the section as given.
    EXPECT_EQ(Texts(back.records), Texts(SavedRecords(rows)));
  }
}

// Cards as phones and address books write them, after the examples of the vCard RFCs.
// An organization as the directory shows it: its row, then its lines after three blanks.
std::vector<NoteRecord> OrganizationRows() {
  // Петров is not indented, so his row ends the organization's lines.
  return Records({
      {"ШКОЛА 5", "", "Ленина", "12", "3", "", "ШК;ОБЩ"},
      {"   ДИРЕКТОР", "454851", "", "", "3", "", ""},
      {"   ВАХТА; ВХОД", "454852", "", "", "3", "", ""},
      {"Петров", "112233", "", "", "", "", ""},
  });
}

// Rows 1 to 4 give one organization card plus one for Петров. Starting lower, or a line with a
// note of its own, makes the rows plain people again.
TEST(VCardExport, AnOrganizationWithItsLinesIsOneOrganizationCard) {
  GridRows rows;
  ShowSection(rows, OrganizationRows());
  const std::string v3 = ExportVCard(rows, 1, 4, VCardVersion::k30);
  // Only the first card, up to its END:VCARD, is compared. N is empty and ORG and FN take the
  // organization's name. Each indented line becomes an itemN telephone of TYPE=WORK, labelled with
  // its name without the three blanks and with ';' escaped. ADR and NOTE come from the
  // organization row.
  EXPECT_EQ(v3.substr(0, v3.find("END:VCARD")),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nX-ABShowAs:COMPANY\r\nFN:ШКОЛА 5\r\nN:;;;;\r\n"
            "ORG:ШКОЛА 5\r\nitem1.TEL;TYPE=WORK:45-48-51\r\nitem1.X-ABLabel:ДИРЕКТОР\r\n"
            "item2.TEL;TYPE=WORK:45-48-52\r\nitem2.X-ABLabel:ВАХТА\\; ВХОД\r\n"
            "ADR:;3;Ленина,12;;;;\r\nNOTE:ШК\\;ОБЩ\r\n");
  // 4.0 marks the same card with KIND:org.
  EXPECT_NE(ExportVCard(rows, 1, 4, VCardVersion::k40).find("KIND:org\r\n"), std::string::npos);
  // Three cards: the organization, and Петров alone.
  EXPECT_EQ(v3.find("BEGIN:VCARD", v3.find("ORG:") + 1),
            v3.find("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Петров"));
  // Lines without their organization row, or a row under it that is no line of it, are people.
  for (int first : {2, 4}) {
    SCOPED_TRACE(first);
    EXPECT_EQ(ExportVCard(rows, first, 4, VCardVersion::k40).find("KIND:org"), std::string::npos);
  }
  // These land as rows 5 and 6, after the four already shown, which the range below relies on.
  ShowSection(rows, Records({{"ШКОЛА 6", "", "", "", "", "", ""},
                             {"   ДИРЕКТОР", "1", "", "", "", "", "примечание"}}));
  // The line carries a note, "примечание", so ШКОЛА 6 is not exported as an organization.
  EXPECT_EQ(ExportVCard(rows, 5, 6, VCardVersion::k40).find("KIND:org"), std::string::npos);
}

TEST(VCardRoundTrip, OrganizationsComeBackAsTheirRows) {
  for (VCardVersion v : {VCardVersion::k30, VCardVersion::k40}) {
    SCOPED_TRACE(v == VCardVersion::k30 ? "3.0" : "4.0");
    GridRows rows;
    ShowSection(rows, OrganizationRows());
    // Here only the error and the records are checked; refused cards are not looked at.
    const ImportResult back = ImportVCard(ExportVCard(rows, 1, rows.RowCount() - 1, v));
    EXPECT_EQ(back.error, "");
    EXPECT_EQ(Texts(back.records), Texts(SavedRecords(rows)));
  }
}

// ORG parts join with ", ", and a labelled number becomes an indented line named by its label. A
// 4.0 KIND:org card without telephones gives just its row, named from FN.
TEST(VCardImport, OrganizationCardsOfAddressBooks) {
  // A company card as a phone's address book writes it: the number without a label gets a line
  // of its own with an empty name.
  const ImportResult r = ImportVCard(
      "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:Ромашка;Склад\r\nX-ABShowAs:COMPANY\r\n"
      "item1.TEL:111\r\nitem1.X-ABLabel:касса\r\nTEL;TYPE=WORK:222\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:org\r\nFN:Завод\r\nEND:VCARD\r\n");
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(Texts(r.records),
            (std::vector<std::vector<std::string>>{{"Ромашка, Склад", "", "", "", "", "", ""},
                                                   {"   касса", "111", "", "", "", "", ""},
                                                   {"   ", "222", "", "", "", "", ""},
                                                   {"Завод", "", "", "", "", "", ""}}));
}

// Each case is one file. A card with two telephones gives two records that repeat every other
// field. Properties with no notebook field, such as EMAIL, GENDER, KEY and PHOTO, leave nothing in
// the records.
TEST(VCardImport, CardsOfEachVersion) {
  struct Case {
    const char* name;
    std::string bytes;
    // Expected records as UTF-8 texts in record order: name, telephone, then the other five
    // fields.
    std::vector<std::vector<std::string>> records;
  } cases[] = {
      {"4.0, two telephones as URIs, folded address, birthday without a year",
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Simon Perreault\r\n"
       "N:Perreault;Simon;;;ing. jr,M.Sc.\r\nBDAY:--0203\r\nGENDER:M\r\n"
       "ORG;TYPE=work:Viagenie\r\nADR;TYPE=work:;Suite D2-630;2875 Laurier;\r\n"
       " Quebec;QC;G1V 2M2;Canada\r\n"
       "TEL;VALUE=uri;TYPE=\"work,voice\";PREF=1:tel:+1-418-656-9254;ext=102\r\n"
       "TEL;VALUE=uri;TYPE=\"work,cell,voice,video,text\":tel:+1-418-262-6501\r\n"
       "EMAIL;TYPE=work:simon.perreault@viagenie.ca\r\n"
       "KEY;TYPE=work;VALUE=uri:\r\n http://www.viagenie.ca/simon.perreault/simon.asc\r\n"
       "END:VCARD\r\n",
       {{"Simon Perreault", "+14186569254;ext=102", "2875 Laurier", "", "Suite D2-630", "03.02",
         ""},
        {"Simon Perreault", "+14182626501", "2875 Laurier", "", "Suite D2-630", "03.02", ""}}},
      {"3.0, letter case of BEGIN, LF line ends, group names",
       "BEGIN:vCard\nVERSION:3.0\nFN:Frank Dawson\nORG:Lotus Development Corporation\n"
       "ADR;TYPE=WORK,POSTAL,PARCEL:;;6544 Battleford Drive\n ;Raleigh;NC;27613-3502;U.S.A.\n"
       "item1.TEL;TYPE=VOICE,MSG,WORK:+1-919-676-9515\nTEL;TYPE=FAX,WORK:+1-919-676-9564\n"
       "BDAY:1953-10-15T23:10:00Z\nEND:vCard\n",
       {{"Frank Dawson", "+19196769515", "6544 Battleford Drive", "", "", "15.10.1953", ""},
        {"Frank Dawson", "+19196769564", "6544 Battleford Drive", "", "", "15.10.1953", ""}}},
      {"2.1 from a phone: quoted-printable UTF-8 broken over lines, bare parameters",
       "BEGIN:VCARD\r\nVERSION:2.1\r\n"
       "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D0=98=D0=B2=D0=B0=D0=BD=D0=BE=D0=B2;=D0=9F=D1="
       "91=D1=82=D1=80;;;\r\n"
       "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D0=9F=D1=91=D1=82=D1=80 =D0=98=D0=B2=\r\n"
       "=D0=B0=D0=BD=D0=BE=D0=B2\r\n"
       "TEL;CELL:+7-910-123-45-67\r\nTEL;HOME;VOICE:62-58-92\r\n"
       "NOTE;QUOTED-PRINTABLE:one=0D=0Atwo\r\n"
       "PHOTO;ENCODING=BASE64;TYPE=JPEG:/9j/4AAQSkZJRgABAQ\r\n  AAAQABAAD\r\n\r\n"
       "END:VCARD\r\n",
       {{"Пётр Иванов", "+79101234567", "", "", "", "", "one\r\ntwo"},
        {"Пётр Иванов", "625892", "", "", "", "", "one\r\ntwo"}}},
      {"2.1 in Windows-1251, name from N alone, no telephone",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=WINDOWS-1251:" + W("Сидоров;Олег") +
           ";;;\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE;"
           "CHARSET=windows-1251:=CA=F3=E7=ED=E5=F6=EE=E2\r\nEND:VCARD\r\n",
       {{"Сидоров Олег", "", "", "", "", "", ""}, {"Кузнецов", "", "", "", "", "", ""}}},
      {"an organization only, a card inside a card skipped",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nORG:Acme;Sales\r\nAGENT:BEGIN:VCARD\r\nFN:Agent\r\n"
       "END:VCARD\r\nTEL:1\r\nEND:VCARD\r\n",
       {{"Acme, Sales", "1", "", "", "", "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // From the expected rows: telephones lose their dashes and tel: URIs their scheme, keeping
    // ";ext=102". Folded lines and quoted-printable soft breaks are joined. "--0203" yields
    // "03.02", a date-time yields only its date, and the card nested in AGENT is skipped.
    const ImportResult r = ImportVCard(c.bytes);
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.refused.empty());
    // Lists each refused card with its reason, so a failing case shows why.
    for (const auto& issue : r.refused) ADD_FAILURE() << issue.item << ": " << issue.text;
    EXPECT_EQ(Texts(r.records), c.records);
  }
}

// Of five cards only the first fits. The other four are each refused whole, with their place in
// the file and a reason, while the import as a whole still has no error.
TEST(VCardImport, CardsTheNotebookCannotHoldAreRefusedWhole) {
  // After "Ok" come, in order: a letter outside the notebook's code page, a second telephone of
  // 300 digits, a KOI8-R charset, and a byte 0xFF that is not UTF-8.
  const std::string file =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ok\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ωмега\r\nTEL:1\r\nTEL:2\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Long\r\nTEL:1\r\nTEL:" +
      std::string(300, '5') +
      "\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=KOI8-R:x\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:\xFF\r\nEND:VCARD\r\n";
  const ImportResult r = ImportVCard(file);
  EXPECT_EQ(r.error, "");
  // ASSERT so that records[0] below cannot be read past the end.
  ASSERT_EQ(r.records.size(), 1u);
  EXPECT_EQ(U(r.records[0][kNoteName]), "Ok");
  ASSERT_EQ(r.refused.size(), 4u);
  const char* expected[] = {"«Ω»", "«Телефон» длиннее 255", "KOI8-R не поддерживается",
                            "не в кодировке UTF-8"};
  for (std::size_t i = 0; i < 4; ++i) {
    // item counts cards from 1 in file order, so the refused ones are 2, 3, 4 and 5.
    EXPECT_EQ(r.refused[i].item, static_cast<int>(i) + 2);
    // Matched as part of the text, so the message may say more around the quoted reason.
    EXPECT_NE(r.refused[i].text.find(expected[i]), std::string::npos) << r.refused[i].text;
  }
}

// A fault in the card structure refuses the whole file. The error names the line, counted from 1,
// and even a good card before it yields no record.
TEST(VCardImport, BrokenFilesGiveAMessageAndNoRecords) {
  const std::string good = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nEND:VCARD\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "нет карточек"},
      {"card not closed", good + "BEGIN:VCARD\r\nFN:B\r\n", "Строка 5: карточка не закончена"},
      {"END without BEGIN", good + "END:VCARD\r\n", "Строка 5: END:VCARD без начала"},
      {"text outside a card", good + "FN:B\r\n", "Строка 5: ожидалось начало"},
      {"not a vCard at all", "Name;Phone\r\nA;1\r\n", "Строка 1: ожидалось начало"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImportResult r = ImportVCard(c.bytes);
    // Found as part of the error, which may hold more than the quoted words.
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    EXPECT_TRUE(r.records.empty());
    // refused stays empty too: a broken file is not reported card by card.
    EXPECT_TRUE(r.refused.empty());
  }
}

}  // namespace
}  // namespace abonix::test
