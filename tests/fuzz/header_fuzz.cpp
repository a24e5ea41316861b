// Reading a database header: the file may be shorter than a header, and its length bytes may
// claim more than their fields hold.

#include <cstddef>
#include <cstdint>

#include "catalogue/database_header.h"
#include "fuzz_support.h"

using namespace abonix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteScratchFile("h.Phn", data, size);
  fuzz::QuietMessenger messenger;
  THeader header;
  const int count = ReadHeader(header, path, &messenger);
  if (count < 0 || count > kHeaderSize) __builtin_trap();
  unsigned sum = HeaderFormat(header);
  for (const Text255& t : {HeaderTitle(header), HeaderCityCode(header), HeaderCityName(header)})
    for (std::size_t i = 0; i < t.size(); ++i) sum += t[i];
  if (HeaderTitle(header).size() > kHeaderTitleMax) __builtin_trap();
  return static_cast<int>(sum & 0);
}
