#pragma once
// The one large buffer for 256 KB block reads and writes, and the record writers over it.
// One instance per program, owned by whoever the program entry gives it to.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "text/text255.h"

namespace abonix {

class File;

class BlockBuffer {
 public:
  static constexpr std::int32_t kBlockSize = 262144;        // one read or write
  static constexpr std::int32_t kSize = kBlockSize + 4096;  // room for a carried tail

  BlockBuffer();
  std::uint8_t* data() { return data_.get(); }
  const std::uint8_t* data() const { return data_.get(); }

 private:
  std::unique_ptr<std::uint8_t[]> data_;
};

// Copies the text's length byte and bytes to the buffer at pos and advances pos. No flush.
void PutText(BlockBuffer& buffer, const Text255& text, std::int32_t& pos);

// Appends the length byte and bytes at pos; whenever the buffer reaches the block size, writes
// the full block to file and goes on at the start of the buffer. A failed or short write raises
// (IoError / ShortWriteError) with pos left as it was.
void PutTextFlushing(File& file, BlockBuffer& buffer, const Text255& text, std::int32_t& pos);

// Writes the first pos bytes, sets pos to 0 and closes the file. Raises on failure.
void FlushAndClose(File& file, BlockBuffer& buffer, std::int32_t& pos);

}  // namespace abonix
