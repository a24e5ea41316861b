#include "text/block_buffer.h"

#include <cstring>
#include <stdexcept>

#include "text/file_io.h"

namespace abonix {

// Never cleared: whoever uses it writes before it reads.
BlockBuffer::BlockBuffer() : data_(new std::uint8_t[kSize]) {}

// The record writers copy at most 256 bytes per call. A position that would let that copy leave
// the buffer is a fault of the caller and raises instead of writing past the end.
void PutText(BlockBuffer& buffer, const Text255& text, std::int32_t& pos) {
  const auto n = static_cast<std::int32_t>(text.size() + 1);
  if (pos < 0 || pos > BlockBuffer::kSize - n) {
    throw std::out_of_range("PutText: position outside the block buffer");
  }
  std::memcpy(buffer.data() + pos, text.raw(), static_cast<std::size_t>(n));
  pos += n;
}

void PutTextFlushing(File& file, BlockBuffer& buffer, const Text255& text, std::int32_t& pos) {
  if (pos < 0 || pos >= BlockBuffer::kBlockSize) {
    throw std::out_of_range("PutTextFlushing: position outside the block");
  }
  const auto n = static_cast<std::int32_t>(text.size() + 1);
  const std::uint8_t* bytes = text.raw();
  if (pos + n < BlockBuffer::kBlockSize) {
    std::memcpy(buffer.data() + pos, bytes, static_cast<std::size_t>(n));
    pos += n;
    return;
  }
  // The text completes the block: write it whole and carry the rest of the text to the front.
  const std::int32_t k = BlockBuffer::kBlockSize - pos;
  std::memcpy(buffer.data() + pos, bytes, static_cast<std::size_t>(k));
  file.Write(buffer.data(), BlockBuffer::kBlockSize);  // raises on any failure; pos stays
  std::memcpy(buffer.data(), bytes + k, static_cast<std::size_t>(n - k));
  pos = n - k;
}

void FlushAndClose(File& file, BlockBuffer& buffer, std::int32_t& pos) {
  if (pos < 0 || pos > BlockBuffer::kSize) {
    throw std::out_of_range("FlushAndClose: position outside the block buffer");
  }
  if (pos > 0) file.Write(buffer.data(), static_cast<std::size_t>(pos));
  file.Close();  // the position goes to 0 only once everything reached the file
  pos = 0;
}

}  // namespace abonix
