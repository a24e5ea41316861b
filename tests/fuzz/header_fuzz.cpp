// Reading a database header: the file may be shorter than a header, and its length bytes may
// claim more than their fields hold.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "catalogue/database_header.h"
#include "fuzz_support.h"
#include "text/io_error.h"

using namespace abonix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteScratchFile("h.Phn", data, size);
  THeader header;
  std::optional<std::size_t> count;
  try {
    count = ReadHeader(header, path);
  } catch (const IoError&) {
    return 0;
  }
  if (!count || *count > kHeaderSize) __builtin_trap();  // the file is there
  unsigned sum = HeaderFormat(header);
  if (const char* problem = HeaderReadProblem(count)) sum += static_cast<unsigned char>(*problem);
  for (const Text255& t : {HeaderTitle(header), HeaderCityCode(header), HeaderCityName(header)})
    for (std::size_t i = 0; i < t.size(); ++i) sum += t[i];
  if (HeaderTitle(header).size() > kHeaderTitleMax) __builtin_trap();
  return static_cast<int>(sum & 0);
}
