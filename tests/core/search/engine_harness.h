#pragma once
// What the search tests share: a fresh engine with a recording sink and messenger, Windows-1251
// texts written as UTF-8 literals, and a writer of notebook files for fixtures.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/phone_data.h"
#include "catalogue/street_table.h"
#include "search/search_engine.h"
#include "support/cp1251_literals.h"
#include "support/database_files.h"
#include "support/open_search_engine.h"
#include "support/recording_messenger.h"
#include "support/recording_sink.h"
#include "text/block_buffer.h"
#include "text/cp1251.h"
#include "text/text255.h"

namespace abonix::test {

struct EngineHarness {
  explicit EngineHarness(int visible_rows = 0, bool wants_rows = true)
      : sink(visible_rows, wants_rows), engine(phone_data, streets, buffer, sink, messenger) {}

  TPhoneData phone_data;
  TStreetTable streets;
  BlockBuffer buffer;
  RecordingSink sink;
  RecordingMessenger messenger;
  test::OpenSearchEngine engine;
};

// A 256-byte database header with a format code and a city code.
inline std::string DatabaseHeader(std::uint8_t format, std::string_view city_code_utf8 = {}) {
  return MakeHeaderBytes(format, {}, W(city_code_utf8));
}

// One notebook record: seven length-prefixed texts (subscriber, telephone, street, house,
// apartment, birthday, remark); fixed records are padded to 128 bytes.
inline std::string NotebookRecord(const std::array<std::string_view, 7>& fields_utf8, bool fixed) {
  std::string r;
  for (std::string_view f : fields_utf8) {
    const std::string bytes = Utf8ToCp1251(f).bytes;
    r.push_back(static_cast<char>(bytes.size()));
    r += bytes;
  }
  if (fixed) r.resize(128, '\x55');
  return r;
}

}  // namespace abonix::test
