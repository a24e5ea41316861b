/*
 * The tests write, seek and read back through File, and check that failures throw IoError carrying
 * the errno, the system's text and the path. They also check that a write to a full device throws
 * ShortWriteError, and that FileSizeOf returns 0 for missing paths and folders instead of
 * throwing.
 */
#include "text/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"
#include "text/io_error.h"

namespace abonix {
namespace {

TEST(File, ReadsWritesAndReportsSizes) {
  test::TempDir dir;
  {
    File f = File::CreateTruncate(dir.File("a.bin"));
    f.Write("hello", 5);
    // After Seek(1), the write replaces byte 1 in place, so the size stays 5.
    f.Seek(1);
    f.Write("E", 1);
    EXPECT_EQ(f.Size(), 5);
    f.Close();
  }
  File r = File::OpenRead(dir.File("a.bin"));
  char buf[16];
  EXPECT_EQ(r.Read(buf, sizeof buf), 5u);
  EXPECT_EQ(std::string(buf, 5), "hEllo");
  // A read at the end of the file returns 0.
  EXPECT_EQ(r.Read(buf, sizeof buf), 0u);
  EXPECT_EQ(FileSizeOf(dir.File("a.bin")), 5);
}

TEST(File, FailuresCarryTheSystemText) {
  test::TempDir dir;
  try {
    File::OpenRead(dir.File("missing"));
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.errnum(), ENOENT);
    // The expected text is the system's message for ENOENT in Russian.
    EXPECT_EQ(e.text(), "Нет такого файла или папки");
    EXPECT_EQ(e.path(), dir.File("missing"));
  }
  // Opening a folder with OpenRead throws.
  EXPECT_THROW(File::OpenRead(dir.path()), IoError);  // a folder is not a file
  EXPECT_EQ(FileSizeOf(dir.File("missing")), 0);
  EXPECT_EQ(FileSizeOf(dir.path()), 0);
}

TEST(File, WriteToAFullDeviceIsAShortWrite) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  File f = File::OpenReadWrite("/dev/full");
  EXPECT_THROW(f.Write("x", 1), ShortWriteError);
}

}  // namespace
}  // namespace abonix
