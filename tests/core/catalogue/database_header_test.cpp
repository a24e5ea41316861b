/*
 * Tests the 256-byte database header. ReadHeader fills a THeader from the start of a file and
 * returns how many bytes it got, or nothing for a missing file. WriteHeader builds a header from
 * texts it trims and cuts to their fields, then writes it over the first 256 bytes of a file.
 * OpenNoteBookFile reads a header into a TNoteBookEdit and sets its kind from the format byte. The
 * cases cover empty, short, missing and oversized files, length bytes that claim too much,
 * read-only targets, and open or write failures injected through ScopedFileFault. Each case checks
 * both the buffer and what is left on disk.
 */
#include "catalogue/database_header.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "notebook/notebook_edit.h"
#include "support/database_files.h"
#include "support/file_faults.h"
#include "support/recording_messenger.h"
#include "support/temp_dir.h"
#include "text/io_error.h"

namespace abonix {
namespace {

using test::MakeHeaderBytes;

// Copies the whole header, zeros included, into a string, so that whole headers or slices of them
// can be compared with EXPECT_EQ.
std::string Bytes(const THeader& h) {
  return std::string(reinterpret_cast<const char*>(h.data()), h.size());
}

// Bytes that differ from position to position, so that a misplaced copy shows.
std::string Pattern(std::size_t n) {
  std::string s(n, '\0');
  // Each step moves 7 letters on in a 26-letter cycle, so positions 0, 1 and 2 give 'a', 'h' and
  // 'o'. Since 7 and 26 share no factor, the pattern repeats only every 26 bytes, and a shifted
  // copy differs from the original.
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7) % 26);
  return s;
}

constexpr std::size_t kMegabyte = 1024 * 1024;

// Files of 0, 100 and 256 bytes and of a megabyte check that at most 256 bytes are read. The count
// read is returned, and only a complete header has its title trimmed.
TEST(ReadHeader, ReadsWhatTheFileHoldsAndTrimsOnlyACompleteTitle) {
  const std::string header = MakeHeaderBytes(3, "  Moscow  ", "(495)", "Moskva");
  struct Case {
    std::size_t file_size;
    std::size_t expected;
  } cases[] = {{0, 0}, {100, 100}, {256, 256}, {kMegabyte, 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file_size);
    test::TempDir dir;
    std::string content = header + Pattern(kMegabyte);
    content.resize(c.file_size);
    const std::string path = dir.Write("a.Phn", content);

    THeader buffer;
    // 0xEE marks every byte, so the checks below show that ReadHeader overwrites the whole buffer,
    // with zeros where it read nothing.
    buffer.fill(0xEE);
    const std::optional<std::size_t> read = ReadHeader(buffer, path);
    ASSERT_EQ(read, c.expected);

    const std::size_t n = c.expected;
    if (n == 256) {
      EXPECT_EQ(HeaderTitle(buffer).view(), "Moscow");
      // Byte 20 holds the title's length: the 10 bytes of "  Moscow  " are trimmed to the 6 of
      // "Moscow".
      EXPECT_EQ(buffer[20], 6);
      EXPECT_EQ(HeaderFormat(buffer), 3);
      EXPECT_EQ(HeaderCityCode(buffer).view(), "(495)");
      EXPECT_EQ(HeaderCityName(buffer).view(), "Moskva");
      // The name field ends at byte 107, so everything from 108 on is copied from the file without
      // change.
      EXPECT_EQ(Bytes(buffer).substr(108), header.substr(108));
      EXPECT_EQ(HeaderReadProblem(read), nullptr);
    } else {
      // The bytes read as they are, the title untrimmed, zeros after them.
      EXPECT_EQ(Bytes(buffer).substr(0, n), header.substr(0, n));
      EXPECT_EQ(Bytes(buffer).substr(n), std::string(256 - n, '\0'));
      // The ten title bytes sit at positions 21 to 30, so only a read longer than 30 bytes holds
      // the whole untrimmed title.
      if (n > 30) {
        EXPECT_EQ(HeaderTitle(buffer).view(), "  Moscow  ");
      }
      EXPECT_STREQ(HeaderReadProblem(read), "Не могу прочитать заголовок.");
    }
  }
}

TEST(ReadHeader, MissingFileGivesNothing) {
  test::TempDir dir;
  // A folder that carries the database extension must be treated like a missing file.
  std::filesystem::create_directory(dir.File("folder.Phn"));
  for (const std::string& path : {dir.File("none.Phn"), dir.File("folder.Phn")}) {
    SCOPED_TRACE(path);
    THeader buffer;
    buffer.fill(0xEE);
    const std::optional<std::size_t> read = ReadHeader(buffer, path);
    EXPECT_FALSE(read.has_value());
    // Even when nothing is read, the buffer is zeroed rather than left holding its old 0xEE bytes.
    EXPECT_EQ(Bytes(buffer), std::string(256, '\0'));
    EXPECT_STREQ(HeaderReadProblem(read), "Файл не найден.");
  }
}

TEST(ReadHeader, LengthBytesBeyondTheirFieldsStayInsideThem) {
  // Every length byte claims more than its field holds; the bytes after each field are not blank.
  std::string h(256, 'Z');
  // Position 10 is the format byte, as the notebook tests below show.
  h[10] = 2;
  h[20] = static_cast<char>(255);
  // The 49-byte title field holds two spaces, 45 'T's and two spaces. The length byte claims 255,
  // but what is kept is the trimmed 45, and byte 20 is rewritten to match.
  h.replace(21, 49, "  " + std::string(45, 'T') + "  ");
  h[70] = static_cast<char>(200);
  // The code field is 11 bytes wide and filled to its end, so a length of 200 is held to 11. The
  // name field gets the same treatment below: 255 is held to 25.
  h.replace(71, 11, "(8312)ABCDE");
  h[82] = static_cast<char>(255);
  h.replace(83, 25, std::string(25, 'N'));
  test::TempDir dir;
  const std::string path = dir.Write("bad.Phn", h);

  THeader buffer;
  ASSERT_EQ(ReadHeader(buffer, path), 256u);
  EXPECT_EQ(HeaderTitle(buffer).view(), std::string(45, 'T'));
  EXPECT_EQ(buffer[20], 45);
  EXPECT_EQ(HeaderCityCode(buffer).view(), "(8312)ABCDE");
  EXPECT_EQ(HeaderCityName(buffer).view(), std::string(25, 'N'));
}

TEST(ReadHeader, OpensReadOnly) {
  // The kernel's type file cannot be opened for writing, not even by root.
  const char* target = "/proc/sys/kernel/ostype";
  const int fd = ::open(target, O_RDWR);
  if (fd >= 0) ::close(fd);
  // If the file can be opened for writing, or does not exist, the test has nothing to prove and is
  // skipped. errno is only read after a failed open.
  if (fd >= 0 || errno == ENOENT) GTEST_SKIP() << target << " is writable or missing";
  test::TempDir dir;
  // The link gives the kernel file the database extension, so ReadHeader and OpenNoteBookFile are
  // handed it like any database.
  std::filesystem::create_symlink(target, dir.File("ro.Phn"));
  const std::string content = test::TempDir::Read(target);
  ASSERT_FALSE(content.empty());

  THeader buffer;
  // The count returned is exactly the number of bytes the file yields, which shows the read-only
  // open succeeded.
  EXPECT_EQ(ReadHeader(buffer, dir.File("ro.Phn")), content.size());
  EXPECT_EQ(Bytes(buffer).substr(0, content.size()), content);

  TNoteBookEdit edit;
  EXPECT_EQ(OpenNoteBookFile(edit, dir.File("ro.Phn")), static_cast<int>(content.size()));
}

TEST(ReadHeader, ReadFailureRaises) {
  test::TempDir dir;
  // A regular file whose read fails with EIO (nothing is mapped at address 0).
  std::filesystem::create_symlink("/proc/self/mem", dir.File("bad.Phn"));
  THeader buffer;
  try {
    ReadHeader(buffer, dir.File("bad.Phn"));
    FAIL() << "no error";
  } catch (const IoError& e) {
    // The IoError carries both the errno and the Russian text matched to it.
    EXPECT_EQ(e.errnum(), EIO);
    EXPECT_EQ(e.text(), "Ошибка ввода-вывода: диск или носитель неисправен");
  }
}

// Cases cover a file that does not exist, an empty file, a 100-byte file, a 256-byte file and a
// megabyte file. Shorter files grow to 256 bytes, longer ones keep their size, and bytes past 256
// stay as they were.
TEST(WriteHeader, ReplacesOnlyTheFirst256Bytes) {
  const std::string expected = MakeHeaderBytes(4, "TenLetters", "(8312)", "Nizhny Novgorod");
  struct Case {
    bool exists;
    std::size_t size;
  } cases[] = {{false, 0}, {true, 0}, {true, 100}, {true, 256}, {true, kMegabyte}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exists ? std::to_string(c.size) : "new file");
    test::TempDir dir;
    const std::string old = Pattern(c.size);
    const std::string path = c.exists ? dir.Write("a.Phn", old) : dir.File("a.Phn");

    THeader buffer;
    buffer.fill(0xEE);
    // The title passed has spaces on both sides; the header expected was built from "TenLetters"
    // alone, so trimming is checked too.
    WriteHeader(buffer, path, Text255("  TenLetters  "), 4, Text255("(8312)"),
                Text255("Nizhny Novgorod"));
    EXPECT_EQ(Bytes(buffer), expected);  // zeros everywhere outside the fields
    const std::string now = test::TempDir::Read(path);
    ASSERT_EQ(now.size(), std::max<std::size_t>(c.size, 256));
    EXPECT_EQ(now.substr(0, 256), expected);
    if (c.size > 256) {
      // Compares everything from byte 256 on in both strings: the records after the header are
      // untouched.
      EXPECT_TRUE(now.compare(256, std::string::npos, old, 256) == 0);
    }

    THeader read;
    // Reading the written file back gives the same 256 bytes: a round trip.
    EXPECT_EQ(ReadHeader(read, path), 256u);
    EXPECT_EQ(Bytes(read), expected);
  }
}

// Fields take at most 49, 11 and 25 bytes. The second case shows trimming comes before cutting:
// cutting "   " plus 60 't's first would keep 3 spaces and 46 't's, and trimming that would leave
// 46, not the 49 expected. Tabs and inner spaces are kept.
TEST(WriteHeader, TrimsAndCutsEachText) {
  struct Case {
    std::string title, city_code, city_name;
    std::string stored_title, stored_code, stored_name;
  } cases[] = {
      {std::string(60, 't'), std::string(15, 'c'), std::string(30, 'n'), std::string(49, 't'),
       std::string(11, 'c'), std::string(25, 'n')},
      {"   " + std::string(60, 't'), " (8312) ", "  City ", std::string(49, 't'), "(8312)", "City"},
      {"  Ten letter  ", "", "   ", "Ten letter", "", ""},
      {"\tTab stays\t", "a b", "x", "\tTab stays\t", "a b", "x"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    THeader buffer;
    WriteHeader(buffer, dir.File("a.Phn"), Text255(c.title), 1, Text255(c.city_code),
                Text255(c.city_name));
    EXPECT_EQ(Bytes(buffer), MakeHeaderBytes(1, c.stored_title, c.stored_code, c.stored_name));
  }
}

TEST(WriteHeader, FailureRaises) {
  test::TempDir dir;
  THeader buffer;
  // The folder "no" does not exist, so the file cannot be created.
  EXPECT_THROW(
      WriteHeader(buffer, dir.File("no/such/a.Phn"), Text255("t"), 1, Text255(), Text255()),
      IoError);
}

// Open refused, or write failing with EIO or ENOSPC, each on an existing and on a new file. ENOSPC
// maps to a general write-error text rather than a system text.
TEST(WriteHeader, AFailedWriteLeavesTheRecordsAndRemovesOnlyAFileItMade) {
  struct Case {
    const char* name;
    bool exists;
    FileOp op;
    int errnum;
    std::string text;
  } cases[] = {
      {"refused", true, FileOp::kOpen, EACCES, "Недостаточно прав доступа"},
      {"write fails", true, FileOp::kWrite, EIO,
       "Ошибка ввода-вывода: диск или носитель неисправен"},
      {"disk full", true, FileOp::kWrite, ENOSPC, "Ошибка записи в файл."},
      {"new, refused", false, FileOp::kOpen, EROFS, "Диск доступен только для чтения"},
      {"new, write fails", false, FileOp::kWrite, EIO,
       "Ошибка ввода-вывода: диск или носитель неисправен"},
      {"new, disk full", false, FileOp::kWrite, ENOSPC, "Ошибка записи в файл."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string old = MakeHeaderBytes(2, "Old") + Pattern(kMegabyte);
    const std::string path = c.exists ? dir.Write("a.Phn", old) : dir.File("a.Phn");
    THeader buffer;
    try {
      // The fault lives only inside the try block. It is destroyed while the exception unwinds, so
      // the checks after the catch read the file normally.
      test::ScopedFileFault fault(c.op, c.errnum, "a.Phn");
      WriteHeader(buffer, path, Text255("New"), 6, Text255(), Text255());
      FAIL() << "no error";
    } catch (const IoError& e) {
      EXPECT_EQ(e.text(), c.text);
    }
    if (!c.exists) {
      // A file that WriteHeader itself created does not survive a failure.
      EXPECT_FALSE(std::filesystem::exists(path));
      continue;
    }
    const std::string now = test::TempDir::Read(path);
    ASSERT_EQ(now.size(), old.size());
    // Whatever fails, the records after the header keep their bytes and the file keeps its size.
    EXPECT_TRUE(now.compare(256, std::string::npos, old, 256) == 0);
    // Only a refused open proves that the header bytes too are unchanged; a failed write may
    // already have touched the first 256.
    if (c.op == FileOp::kOpen) {
      EXPECT_EQ(now, old);
    }
  }
}

TEST(WriteHeader, AnExistingFileIsNeverRemoved) {
  // Even one that was empty before: the failure leaves it as the user had it.
  test::TempDir dir;
  const std::string path = dir.Write("empty.Phn", "");
  THeader buffer;
  {
    // An injected write failure on an existing empty file; the file must still exist afterwards.
    test::ScopedFileFault fault(FileOp::kWrite, EIO);
    EXPECT_THROW(WriteHeader(buffer, path, Text255("t"), 1, Text255(), Text255()), IoError);
  }
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(OpenNoteBookFile, KindFollowsTheFormatByte) {
  struct Case {
    unsigned char format;
    int kind;
  } cases[] = {{1, 1}, {5, 2}, {2, 0}, {0, 0}, {6, 0}, {255, 0}};
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    const std::string header = MakeHeaderBytes(c.format, " Title ");
    const std::string path = dir.Write("n.Phn", header + "records");
    TNoteBookEdit edit;
    // Kind starts at a value none of the cases expects, so each case proves OpenNoteBookFile sets
    // it.
    edit.Kind = static_cast<NotebookKind>(7);
    EXPECT_EQ(OpenNoteBookFile(edit, path), 256);
    EXPECT_EQ(edit.FileName, path);
    EXPECT_EQ(edit.Kind, c.kind);
    // The header is kept as stored: the title " Title " keeps its spaces.
    EXPECT_EQ(Bytes(edit.Header), header);  // as stored: no trimming
  }
}

TEST(OpenNoteBookFile, ShortFileLeavesTheRestOfTheHeader) {
  test::TempDir dir;
  TNoteBookEdit edit;
  edit.Header.fill(0xAA);
  edit.Header[10] = 5;
  // Only the four bytes read are overwritten. Byte 10 keeps its old 5, so the kind comes from that
  // old format byte and becomes 2.
  EXPECT_EQ(OpenNoteBookFile(edit, dir.Write("short.Phn", "abcd")), 4);
  EXPECT_EQ(Bytes(edit.Header),
            "abcd" + std::string(6, '\xAA') + '\x05' + std::string(245, '\xAA'));
  EXPECT_EQ(edit.Kind, 2);

  EXPECT_EQ(OpenNoteBookFile(edit, dir.Write("empty.Phn", "")), 0);
  EXPECT_EQ(edit.FileName, dir.File("empty.Phn"));
  // An empty file reads 0 bytes and leaves the header as it was, but FileName still moves to the
  // new path.
  EXPECT_EQ(edit.Header[0], 'a');

  EXPECT_THROW(OpenNoteBookFile(edit, dir.File("missing.Phn")), IoError);
  // A missing file throws, yet FileName has already been set to the path asked for.
  EXPECT_EQ(edit.FileName, dir.File("missing.Phn"));
}

}  // namespace
}  // namespace abonix
