// Opening a notebook section: the notebook scanner over a fuzzed file with every record shown,
// as the section view does, after the notebook's header is read.
//
// Input: bit 0 of byte 0 chooses the packed layout; the rest is the notebook file.

#include <cstddef>
#include <cstdint>

#include "catalogue/phone_data.h"
#include "catalogue/street_table.h"
#include "fuzz_support.h"
#include "notebook/notebook_edit.h"
#include "search/search_engine.h"
#include "text/block_buffer.h"
#include "text/io_error.h"

using namespace abonix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const NotebookKind kind = (data[0] & 1) ? kNotebookPacked : kNotebookFixed;
  const std::string path = fuzz::WriteScratchFile("My.Phn", data + 1, size - 1);
  fuzz::TouchingSink sink;
  fuzz::QuietMessenger messenger;
  TPhoneData phone_data;
  phone_data.InitFormats();
  TStreetTable streets;
  BlockBuffer buffer;
  SearchEngine engine(phone_data, streets, buffer, sink, messenger);
  try {
    TNoteBookEdit edit;
    OpenNoteBookFile(edit, path);
    engine.LoadSection(path, kind);
  } catch (const IoError&) {
  }
  return 0;
}
