// Cataloguing a folder holding one fuzzed file, then the statistics and a search with no
// conditions over it, as the program does at start-up and on the first search.

#include <cstddef>
#include <cstdint>

#include "catalogue/phone_data.h"
#include "catalogue/statistics.h"
#include "catalogue/street_table.h"
#include "fuzz_support.h"
#include "search/search_engine.h"
#include "text/block_buffer.h"
#include "text/io_error.h"

using namespace abonix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteScratchFile("Fuzzed.Phn", data, size);
  fuzz::TouchingSink sink;
  fuzz::QuietMessenger messenger;
  TPhoneData phone_data;
  phone_data.InitFormats();
  phone_data.LoadCatalogue(fuzz::ScratchFolder(), messenger);
  TStreetTable streets;
  streets.SetNames({"LENINA"});
  BlockBuffer buffer;
  SearchEngine engine(phone_data, streets, buffer, sink, messenger);
  try {
    engine.Search(SearchPanel(), fuzz::ScratchFolder());
  } catch (const IoError&) {
  }
  for (const StatisticsRow& row : StatisticsRows(phone_data))
    for (const std::string& cell : row) sink.checksum += static_cast<unsigned>(cell.size());
  return 0;
}
