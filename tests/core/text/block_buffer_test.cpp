/*
 * PutText appends a text to a BlockBuffer at pos as a length byte followed by the characters.
 * PutTextFlushing writes each filled block of kBlockSize bytes to a File and continues at the
 * buffer's start, and FlushAndClose writes what is left and closes the file. The tests compare
 * file contents byte for byte with Image and check pos after each call, including after errors,
 * where pos must stay as it was.
 */
#include "text/block_buffer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "support/temp_dir.h"
#include "text/file_io.h"
#include "text/io_error.h"

namespace abonix {
namespace {

constexpr std::int32_t kBlock = BlockBuffer::kBlockSize;

// A text of n bytes whose content shows where each byte came from.
Text255 Sample(std::size_t n, int seed) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('a' + (seed + i) % 26));
  return Text255(s);
}

// raw() begins with the length byte, so size() + 1 bytes cover the length byte and every
// character.
std::string Image(const Text255& t) {
  return std::string(reinterpret_cast<const char*>(t.raw()), t.size() + 1);
}

TEST(PutText, BuildsARecordFromTheStart) {
  BlockBuffer buffer;
  std::int32_t pos = 0;
  PutText(buffer, Text255("Ivanov"), pos);
  PutText(buffer, Text255(""), pos);
  PutText(buffer, Text255("12-34"), pos);
  // "Ivanov" takes 1 + 6 bytes, the empty text 1, and "12-34" 1 + 5, giving 14.
  EXPECT_EQ(pos, 7 + 1 + 6);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), pos),
            std::string("\x06Ivanov\x00\x05"
                        "12-34",
                        14));
}

TEST(PutText, RefusesAPositionThatWouldLeaveTheBuffer) {
  BlockBuffer buffer;
  std::int32_t pos = BlockBuffer::kSize - 10;
  // An 11-byte image starting at kSize - 10 would pass the end by one byte. The call throws and
  // pos is left unchanged.
  EXPECT_THROW(PutText(buffer, Sample(10, 0), pos), std::out_of_range);
  EXPECT_EQ(pos, BlockBuffer::kSize - 10);
  PutText(buffer, Sample(9, 0), pos);  // exactly to the end
  EXPECT_EQ(pos, BlockBuffer::kSize);
  pos = -1;
  EXPECT_THROW(PutText(buffer, Sample(1, 0), pos), std::out_of_range);
}

TEST(PutTextFlushing, SplitsATextAcrossTheBlockEdge) {
  test::TempDir dir;
  BlockBuffer buffer;
  File file = File::CreateTruncate(dir.File("a.phn"));
  std::memset(buffer.data(), 'x', 262000);
  std::int32_t pos = 262000;
  const Text255 text = Sample(200, 3);
  PutTextFlushing(file, buffer, text, pos);
  // The 200-character text is 201 bytes. Its first 144 bytes fill the block at 262000 + 144 =
  // 262144, which is written, and the remaining 57 bytes go to the buffer's start, so pos is 57.
  EXPECT_EQ(pos, 57);
  EXPECT_EQ(file.Size(), kBlock);
  const std::string head = test::TempDir::Read(dir.File("a.phn"));
  EXPECT_EQ(head.substr(0, 262000), std::string(262000, 'x'));
  EXPECT_EQ(head.substr(262000), Image(text).substr(0, 144));

  FlushAndClose(file, buffer, pos);
  EXPECT_EQ(pos, 0);
  EXPECT_FALSE(file.is_open());
  // Closing writes the 57 held bytes, so the file ends with the whole image right after the x's.
  EXPECT_EQ(test::TempDir::Read(dir.File("a.phn")), std::string(262000, 'x') + Image(text));
}

TEST(PutTextFlushing, AnEmptyTextThatFillsTheBlockLeavesPositionZero) {
  test::TempDir dir;
  BlockBuffer buffer;
  File file = File::CreateTruncate(dir.File("b.phn"));
  // From kBlock - 1, the empty text's single length byte fills the block exactly. The block is
  // written and pos returns to 0 with nothing held, so FlushAndClose adds no bytes.
  std::int32_t pos = kBlock - 1;
  buffer.data()[0] = 'q';
  PutTextFlushing(file, buffer, Text255(), pos);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(file.Size(), kBlock);
  const std::string written = test::TempDir::Read(dir.File("b.phn"));
  EXPECT_EQ(written.front(), 'q');
  EXPECT_EQ(written.back(), '\0');
  FlushAndClose(file, buffer, pos);
  EXPECT_EQ(FileSizeOf(dir.File("b.phn")), kBlock);
}

TEST(FlushAndClose, WithNothingBufferedOnlyCloses) {
  test::TempDir dir;
  BlockBuffer buffer;
  File file = File::CreateTruncate(dir.File("c.phn"));
  std::int32_t pos = 0;
  FlushAndClose(file, buffer, pos);
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(FileSizeOf(dir.File("c.phn")), 0);
}

TEST(PutTextFlushing, ManyRecordsReachTheFileByteForByte) {
  test::TempDir dir;
  BlockBuffer buffer;
  File file = File::CreateTruncate(dir.File("d.phn"));
  std::string expected;
  std::int32_t pos = 0;
  for (int i = 0; expected.size() < 600000; ++i) {
    const std::size_t left = 600000 - expected.size();
    // Lengths cycle through i * 37 % 256 until at most 256 bytes are left. Then one text of left -
    // 1 characters makes its image end exactly at 600000.
    const std::size_t n = left <= 256 ? left - 1 : static_cast<std::size_t>(i * 37 % 256);
    const Text255 text = Sample(n, i);
    PutTextFlushing(file, buffer, text, pos);
    expected += Image(text);
  }
  ASSERT_EQ(expected.size(), 600000u);
  EXPECT_EQ(file.Size(), 2 * kBlock);  // two full blocks so far
  // 600000 - 2 * 262144 = 75712 bytes are still in the buffer.
  EXPECT_EQ(pos, 75712);
  FlushAndClose(file, buffer, pos);
  EXPECT_EQ(test::TempDir::Read(dir.File("d.phn")), expected);
}

TEST(PutTextFlushing, AFullDeviceRaisesAndKeepsThePosition) {
  // /dev/full can be opened for writing, but every write to it fails, which gives a real write
  // error without filling a disk.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  BlockBuffer buffer;
  File file = File::OpenReadWrite("/dev/full");
  std::int32_t pos = 100;
  PutTextFlushing(file, buffer, Sample(20, 0), pos);  // below the block size: no write yet
  // A 20-character text is 21 bytes, so 100 + 21 = 121.
  EXPECT_EQ(pos, 121);

  pos = 262000;
  // 262000 + 201 passes the block edge, so a write is tried and fails. pos keeps its value from
  // before the call.
  EXPECT_THROW(PutTextFlushing(file, buffer, Sample(200, 0), pos), ShortWriteError);
  EXPECT_EQ(pos, 262000);

  pos = 121;
  try {
    FlushAndClose(file, buffer, pos);
    FAIL() << "no error";
  } catch (const ShortWriteError& e) {
    EXPECT_EQ(e.text(), "Ошибка записи в файл.");
  }
  EXPECT_EQ(pos, 121);
}

TEST(PutTextFlushing, RefusesAPositionOutsideTheBlock) {
  test::TempDir dir;
  BlockBuffer buffer;
  File file = File::CreateTruncate(dir.File("e.phn"));
  // A pos equal to kBlock is already outside the block, so nothing is written and pos is
  // unchanged.
  std::int32_t pos = kBlock;
  EXPECT_THROW(PutTextFlushing(file, buffer, Sample(1, 0), pos), std::out_of_range);
  EXPECT_EQ(pos, kBlock);
  EXPECT_EQ(file.Size(), 0);
}

}  // namespace
}  // namespace abonix
