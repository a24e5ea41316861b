// The number readers: ReadNumber over any text, ParseHouse and ParseStoredHouse over any
// Text255, and the house they give written back as text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/primitives.h"
#include "text/text255.h"

using namespace abonix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const NumberReading number = ReadNumber(bytes);
  const Text255 text(bytes);
  const HouseNumber typed = ParseHouse(text);
  const HouseNumber stored = ParseStoredHouse(text);
  const Text255 a = FormatHouse(typed.house, typed.letter, typed.building);
  const Text255 b = FormatHouse(stored.house, stored.letter, stored.building);
  return static_cast<int>((number.value + a.size() + b.size()) & 0);
}
