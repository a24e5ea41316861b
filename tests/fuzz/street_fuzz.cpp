// Loading Street: any bytes, then the conversion and every name looked up.

#include <cstddef>
#include <cstdint>

#include "catalogue/street_table.h"
#include "fuzz_support.h"

using namespace abonix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteScratchFile("Street", data, size);
  fuzz::QuietMessenger messenger;
  TStreetTable streets;
  streets.LoadStreetsFromFolder(fuzz::ScratchFolder(), messenger);
  streets.StreetsDosToWin();
  // Count above TStreetTable::kMaxStreets traps, so any input that loads more streets than the
  // table allows shows up as a crash.
  if (streets.Count > TStreetTable::kMaxStreets) __builtin_trap();
  unsigned sum = 0;
  // n runs to Count + 1, so GetStreetName is also asked for indices past the last loaded street,
  // and it must cope with them.
  for (int n = 0; n <= streets.Count + 1; ++n) {
    streets.Current = static_cast<std::uint16_t>(n);
    for (char c : streets.GetStreetName()) sum += static_cast<unsigned char>(c);
  }
  // sum & 0 is always 0, which is what libFuzzer expects back. The sum only makes every character
  // of each name be read.
  return static_cast<int>(sum & 0);
}
