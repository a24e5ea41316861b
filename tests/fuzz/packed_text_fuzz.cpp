// Six-bit packed text: every length over whatever bytes follow, in place and into another text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "text/packed_text.h"
#include "text/text255.h"

using namespace abonix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t n = data[0];
  // Exactly the bytes the length calls for (one for n = 0, so there is an address), in their own
  // allocation: a read past them is caught.
  const std::size_t need = static_cast<std::size_t>(PackedLength(n));
  std::vector<std::uint8_t> packed(std::max<std::size_t>(need, 1));
  if (need > 0) std::memcpy(packed.data(), data + 1, std::min(need, size - 1));

  Text255 out;
  DecodePackedText(packed.data(), n, out);
  if (out.size() != n) __builtin_trap();

  Text255 in_place;
  std::memcpy(in_place.raw_buffer() + 1, packed.data(), need);
  DecodePackedText(in_place, n);
  if (in_place.view() != out.view()) __builtin_trap();

  std::vector<std::uint8_t> chars(n + 1u);
  if (DecodePackedChars(packed.data(), n, chars.data()) != chars.data() + n) __builtin_trap();
  return 0;
}
