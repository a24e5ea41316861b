// The append writer: record layouts byte for byte, the header of a new file, and appends that
// fail part-way leaving no part of a record.

#include <gtest/gtest.h>

#include "notebook/note_writer.h"
#include "notebook/notebook_fixtures.h"
#include "text/io_error.h"

namespace abonix::test {
namespace {

const NoteRecord kPetrov =
    Record({"Петров Иван", "(8312)123456", "Садовая", "5а/1", "12а", "1 мая", "друг"});

// Seven copies of a, one per record field; with no argument, an empty string.
std::string Seven(std::string_view a = {}) {
  std::string s;
  for (int k = 0; k < 7; ++k) s += a;
  return s;
}

// Each field is written as its length byte followed by its text. Packed records stop there; fixed
// ones are padded with zeros to 128 bytes.
TEST(NoteWriter, RecordLayouts) {
  NoteRecord full;  // 121 bytes of text: 18 in each of the first six, 13 in the last
  for (int k = 0; k < 7; ++k)
    full[k].Assign(std::string(k < 6 ? 18 : 13, static_cast<char>('a' + k)));
  NoteRecord longest;
  for (Text255& t : longest) t.Assign(std::string(255, 'x'));
  NoteRecord over;  // 300 characters, cut to 255
  over[kNoteRemark].Assign(std::string(300, 'r'));

  // bytes is what must follow the header. RecordBytes' second argument means fixed, so the packed
  // cases pass false.
  struct Case {
    const char* name;
    NoteRecord record;
    bool packed;
    std::string bytes;
  } cases[] = {
      {"empty packed", NoteRecord{}, true, std::string(7, '\0')},
      {"empty fixed", NoteRecord{}, false, std::string(128, '\0')},
      {"worked packed", kPetrov, true, RecordBytes(kPetrov, false)},
      {"worked fixed", kPetrov, false, RecordBytes(kPetrov, true)},
      {"121 bytes fixed", full, false, RecordBytes(full, false)},
      {"longest packed", longest, true, Seven('\xFF' + std::string(255, 'x'))},
      {"300 cut to 255", over, true, std::string(6, '\0') + '\xFF' + std::string(255, 'r')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.Write("n.Phn", Header(c.packed ? 5 : 1));
    TNoteWriter writer;
    OpenNoteWriter(writer, path, c.packed);
    // false means nothing had to be cut.
    EXPECT_FALSE(WriteNoteRecord(writer, c.record, c.packed));
    CloseNoteWriter(writer);
    // Records go right after the 256-byte header the test wrote.
    EXPECT_EQ(TempDir::Read(path), Header(c.packed ? 5 : 1) + c.bytes);
  }
  // 7 length bytes plus 121 bytes of text fill the 128 bytes exactly.
  EXPECT_EQ(RecordBytes(full, false).size(), 128u);
  // 7 × (1 + 255) = 1792, the most a packed record can take.
  EXPECT_EQ(Seven('\xFF' + std::string(255, 'x')).size(), 1792u);
}

// A missing file and a zero-length file both get a fresh header before the first record: format 1
// for fixed, 5 for packed.
TEST(NoteWriter, NewOrEmptyFileGetsAHeaderForItsLayout) {
  for (bool packed : {false, true}) {
    for (bool exists : {false, true}) {
      SCOPED_TRACE(std::to_string(packed) + std::to_string(exists));
      TempDir dir;
      const std::string path = exists ? dir.Write("n.Phn", "") : dir.File("n.Phn");
      TNoteWriter writer;
      OpenNoteWriter(writer, path, packed);
      WriteNoteRecord(writer, kPetrov, packed);
      CloseNoteWriter(writer);
      EXPECT_EQ(TempDir::Read(path), Header(packed ? 5 : 1) + RecordBytes(kPetrov, !packed));
    }
  }
}

// The header says format 5 and the file ends in stray bytes, yet fixed records are appended after
// them without any check.
TEST(NoteWriter, AppendsBehindWhatIsThereWithoutLookingAtTheHeader) {
  TempDir dir;
  const std::string before = Header(5, "x") + "tail";
  const std::string path = dir.Write("n.Phn", before);
  TNoteWriter writer;
  OpenNoteWriter(writer, path, false);
  WriteNoteRecord(writer, kPetrov, false);
  WriteNoteRecord(writer, NoteRecord{}, false);
  CloseNoteWriter(writer);
  EXPECT_EQ(TempDir::Read(path), before + RecordBytes(kPetrov, true) + std::string(128, '\0'));
}

// Cutting trims from the last field backwards until the text is 121 bytes. For example,
// 100+10+10+10+0+0+5 = 135 loses the 5, then 9 of the fourth field's 10.
TEST(NoteWriter, FixedRecordTooLongIsCutAtItsEnd) {
  struct Case {
    std::vector<std::size_t> sizes;
    std::vector<std::size_t> cut;
  } cases[] = {
      {{121, 0, 0, 0, 0, 0, 0}, {121, 0, 0, 0, 0, 0, 0}},
      {{100, 10, 10, 10, 0, 0, 5}, {100, 10, 10, 1, 0, 0, 0}},
      {{255, 255, 0, 0, 0, 0, 0}, {121, 0, 0, 0, 0, 0, 0}},
      {{20, 20, 20, 20, 20, 20, 20}, {20, 20, 20, 20, 20, 20, 1}},
  };
  for (const Case& c : cases) {
    NoteRecord record;
    for (int k = 0; k < 7; ++k)
      record[k].Assign(std::string(c.sizes[k], static_cast<char>('a' + k)));
    // Checked first, so the test knows whether cutting should report true.
    const bool too_long = !FitsFixedRecord(record);
    NoteRecord cut = record;
    EXPECT_EQ(CutToFixedRecord(cut), too_long);
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(cut[k].size(), c.cut[k]) << k;
      EXPECT_EQ(cut[k].view(), record[k].view().substr(0, c.cut[k]));
    }
    EXPECT_TRUE(FitsFixedRecord(cut));

    TempDir dir;
    TNoteWriter writer;
    OpenNoteWriter(writer, dir.File("n.Phn"), false);
    // The writer cuts in the same way, writes the cut record and returns the same flag.
    EXPECT_EQ(WriteNoteRecord(writer, record, false), too_long);
    CloseNoteWriter(writer);
    EXPECT_EQ(TempDir::Read(dir.File("n.Phn")), Header(1) + RecordBytes(cut, true));
  }
}

TEST(NoteWriter, FailedAppendLeavesTheFileAtItsOldSize) {
  for (bool packed : {false, true}) {
    for (int err : {ENOSPC, EIO}) {
      SCOPED_TRACE(std::to_string(packed) + " " + std::to_string(err));
      TempDir dir;
      const std::string before = Header(packed ? 5 : 1) + RecordBytes(kPetrov, !packed);
      const std::string path = dir.Write("n.Phn", before);
      TNoteWriter writer;
      OpenNoteWriter(writer, path, packed);
      // One good append comes first, so the failed one is not the file's first record.
      WriteNoteRecord(writer, kPetrov, packed);
      {
        FailNthWrite fault(1, err);
        EXPECT_THROW(WriteNoteRecord(writer, kPetrov, packed), IoError);
        EXPECT_EQ(fault.writes(), 1);  // the record's bytes did reach the file before the error
      }
      // The writer goes on at the old end: the next record follows the whole ones.
      WriteNoteRecord(writer, NoteRecord{}, packed);
      CloseNoteWriter(writer);
      // The failed record is gone; only the first append and the empty record follow the old
      // bytes.
      EXPECT_EQ(TempDir::Read(path),
                before + RecordBytes(kPetrov, !packed) + RecordBytes(NoteRecord{}, !packed));
    }
  }
}

// When the header of a new file fails to write, the file reads back empty.
TEST(NoteWriter, FailedHeaderOfANewFileLeavesItEmpty) {
  TempDir dir;
  TNoteWriter writer;
  {
    FailNthWrite fault(1, ENOSPC);
    EXPECT_THROW(OpenNoteWriter(writer, dir.File("n.Phn"), true), ShortWriteError);
  }
  EXPECT_EQ(TempDir::Read(dir.File("n.Phn")), "");
  // Opening in a folder that does not exist throws as well.
  EXPECT_THROW(OpenNoteWriter(writer, dir.File("no/such/n.Phn"), true), IoError);
}

}  // namespace
}  // namespace abonix::test
