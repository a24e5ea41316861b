#pragma once
// The block loop every scanner shares: the database is read after its 256-byte header in blocks
// of 256 KB into the block buffer, behind the unfinished tail of the block before, and handed
// record by record to the scanner's record step. Only the record step and the margin differ
// from one format to the next.

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>

#include "catalogue/street_table.h"
#include "search/search_engine.h"
#include "text/block_buffer.h"
#include "text/decimal.h"
#include "text/file_io.h"
#include "text/messenger.h"
#include "text/text255.h"

namespace abonix {

// Bytes of the database header in front of the records.
inline constexpr std::int32_t kDatabaseHeaderSize = 256;

// The margins of the refill test: more than the longest record of the format.
inline constexpr std::int32_t kNotebookMargin = 2560;
inline constexpr std::int32_t kApartmentMargin = 42;
inline constexpr std::int32_t kOrganizationMargin = 100;
inline constexpr std::int32_t kPagerMargin = 164;

// Reads the database at path with the block loop and calls step for every record.
//
// step(record, avail) sees the bytes from the loop's BufPos to BufEnd (avail of them, never fewer
// than 1) and gives the size of the record it took, or 0 when the record is not whole in those
// bytes. A step never looks at a byte beyond avail. A record that is not whole is read again after
// the buffer has been refilled; in the final pass, where nothing more can come, it is a record cut
// short by the end of the file: it is dropped and its bytes count as consumed.
//
// The free street slot is emptied first, so that no street text of another database shows.
// The file is opened for reading only and closed before FindUpDate(true) ends the scan.
// Input/output errors travel up as IoError.
template <std::int32_t Margin, class Step>
void RunBlockLoop(SearchEngine& engine, const std::string& path, Step&& step) {
  constexpr std::int32_t kBlock = BlockBuffer::kBlockSize;
  constexpr std::int32_t kRoom = BlockBuffer::kSize;
  static_assert(Margin > 0 && Margin <= kRoom - kBlock, "a carried tail must fit the room");

  engine.StreetTable.SetFreeStreet(Text255());
  {
    File file = File::OpenRead(path);
    file.Seek(kDatabaseHeaderSize);
    engine.ProgressDone += kDatabaseHeaderSize;
    // The loop's position belongs to this one scan: the unfinished tail carried in front of the
    // block, the bytes the last read gave, the end of the valid bytes and the next record.
    std::int32_t BufCarry = 0, BufRead = 0, BufEnd = 0, BufPos = 0;
    std::uint8_t* const buffer = engine.Buffer.data();
    for (;;) {
      // A carried tail is shorter than the longest record of the format, which the room behind
      // a block holds; should it ever not, the scan of this file ends rather than writing
      // beyond the buffer.
      if (BufCarry + kBlock > kRoom) {
        engine.Msg->ShowError("Не выполняется условие на размер буфера.");
        break;
      }
      BufRead = static_cast<std::int32_t>(file.Read(buffer + BufCarry, kBlock));
      BufEnd = BufCarry + BufRead;
      BufPos = 0;

      const bool more_to_come = BufRead > 0;
      if (BufEnd > 0) {
        do {
          const std::int32_t taken = step(buffer + BufPos, BufEnd - BufPos);
          if (taken == 0) {
            if (!more_to_come) BufPos = BufEnd;  // cut short by the end of the file: dropped
            break;                               // otherwise refill and read it whole
          }
          BufPos += taken;
          if (more_to_come && BufPos + Margin >= BufEnd) break;
        } while (BufPos < BufEnd && !engine.StopSearch.load(std::memory_order_relaxed));
      }

      engine.ProgressDone += BufPos;
      if (engine.ProgressTotal > 0) {
        const std::int64_t percent = engine.ProgressDone * 100 / engine.ProgressTotal;
        engine.Sink->ShowProgress(static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100)));
      }

      if (BufPos < BufEnd) {
        BufCarry = BufEnd - BufPos;
        std::memmove(buffer, buffer + BufPos, static_cast<std::size_t>(BufCarry));
      } else {
        BufCarry = 0;
      }
      if (BufRead == 0 || engine.StopSearch.load(std::memory_order_relaxed)) break;
    }
    file.Close();
  }
  engine.FindUpDate(true);
}

// Little-endian 16- and 32-bit words of the directory formats.
inline std::uint32_t Word16(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}
inline std::uint32_t Word32(const std::uint8_t* p) {
  return Word16(p) | (Word16(p + 2) << 16);
}

// The decimal text of value, filled on the left with "0" to at least min_digits characters,
// written straight into text (the telephone column of the directory formats).
inline void PutDecimal(Text255& text, std::uint32_t value, int min_digits) {
  // At most 10 digits or min_digits (at most 7 here) fit the 255 bytes.
  assert(min_digits >= 0 && static_cast<std::size_t>(min_digits) < Text255::kCapacity);
  std::uint8_t* raw = text.raw_buffer();
  raw[0] = static_cast<std::uint8_t>(
      WriteDecimal(reinterpret_cast<char*>(raw + 1), value, static_cast<std::size_t>(min_digits)));
}

}  // namespace abonix
