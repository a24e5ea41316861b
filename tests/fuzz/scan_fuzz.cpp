// One scanner over a fuzzed database, through the real search: the file goes into a folder as
// its only database, its header's format byte set to the scanner's format, and the search runs
// over the catalogue, with fuzzed search conditions or with none.
//
// Input: byte 0 is the length n of the condition bytes that follow (0: no conditions); bit 7 of
// byte 0 chooses, for the notebook scanner, the packed layout. The rest is the database file.
// Built once per scanner with FUZZ_FORMAT set to its format code.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/phone_data.h"
#include "catalogue/street_table.h"
#include "fuzz_support.h"
#include "search/search_engine.h"
#include "text/block_buffer.h"
#include "text/io_error.h"

using namespace abonix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::uint8_t format = FUZZ_FORMAT;
  if (format == kFormatNotebook && (data[0] & 0x80)) format = kFormatNotebookPacked;
  const std::size_t cond_size = std::min<std::size_t>(data[0] & 0x7F, size - 1);
  FuzzedDataProvider cond_in(data + 1, cond_size);
  const SearchPanel panel = cond_size ? fuzz::ConsumePanel(cond_in) : SearchPanel();

  std::vector<std::uint8_t> file(data + 1 + cond_size, data + size);
  if (file.size() < kHeaderSize) file.resize(kHeaderSize, 0);
  file[kHeaderFormatOffset] = format;
  file[kHeaderCityCodeOffset] = 0;  // every city: the conditions decide alone
  fuzz::WriteScratchFile("x.Phn", file.data(), file.size());

  fuzz::TouchingSink sink;
  fuzz::QuietMessenger messenger;
  TPhoneData phone_data;
  phone_data.InitFormats();
  phone_data.LoadCatalogue(fuzz::ScratchFolder(), messenger);
  TStreetTable streets;
  streets.SetNames({"LENINA", "MIRA", "SADOVAYA"});
  BlockBuffer buffer;
  SearchEngine engine(phone_data, streets, buffer, sink, messenger);
  try {
    engine.Search(panel, fuzz::ScratchFolder());
  } catch (const IoError&) {
    // Reported to the user by the window; what matters here is that nothing goes astray.
  }
  return 0;
}
