#pragma once
// What the tests of the sample-city encoders share: Windows-1251 texts from UTF-8 literals, a
// search engine that shows every record of a database (no condition, no cap), the rows it gave,
// and the cell texts a record should give, worked out here on their own.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/phone_data.h"
#include "catalogue/street_table.h"
#include "mkcity/city_encoders.h"
#include "search/search_engine.h"
#include "support/cp1251_literals.h"
#include "support/open_search_engine.h"
#include "support/recording_messenger.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"
#include "text/block_buffer.h"
#include "text/cp1251.h"

namespace abonix::test::city {

// Bytes from hexadecimal pairs separated by blanks: "03 29 00".
inline std::string Hex(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 3)
    out.push_back(static_cast<char>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
  return out;
}

// One result row as Windows-1251 cell texts, column "№" left out.
using Cells = std::array<std::string, 7>;

// An engine over a folder with a Street file, showing every record it scans.
class ShowAll {
 public:
  // The street names (Windows-1251) are written to the folder's Street file in CP866 and loaded
  // back as the program loads them.
  explicit ShowAll(const TempDir& dir, const std::vector<std::string>& street_names) {
    std::string file;
    for (const std::string& name : street_names) abonix::city::AppendStreetLine(name, file);
    abonix::city::WriteWholeFile(dir.File("Street"), file);
    streets.LoadStreets(dir.File("Street"), messenger);
    streets.StreetsDosToWin();
    engine.MaxOutItem = INT_MAX;
  }

  // The rows of one scan, in order; the "№" cell must count them from 1.
  std::vector<Cells> Rows() {
    std::vector<Cells> rows;
    for (int n = 1; n <= engine.FoundCount; ++n) {
      const ResultRow& row = sink.rows_by_number.at(n);
      EXPECT_EQ(row[0].str(), std::to_string(n));
      Cells cells;
      for (int c = 1; c < 8; ++c) cells[static_cast<std::size_t>(c - 1)] = row[c].str();
      rows.push_back(cells);
    }
    return rows;
  }
  // Rows of a fresh scan of one database (FoundCount starts again from 0).
  template <class ScanFn>
  std::vector<Cells> Scan(ScanFn&& scan) {
    engine.FoundCount = 0;
    engine.StopSearch = false;
    sink.rows_by_number.clear();
    scan(engine);
    EXPECT_TRUE(messenger.messages.empty());
    return Rows();
  }

  TPhoneData phone_data;
  TStreetTable streets;
  BlockBuffer buffer;
  RecordingSink sink;
  RecordingMessenger messenger;
  test::OpenSearchEngine engine{phone_data, streets, buffer, sink, messenger};
};

// --- the cells a record should give ---

inline std::string Decimal(std::uint32_t n) {
  return std::to_string(n);
}
inline std::string DecimalOrEmpty(std::uint32_t n) {
  return n == 0 ? std::string() : Decimal(n);
}

// "-" before every second character counted from the end, never first.
inline std::string Dashed(std::string_view digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 2 == 0) out.push_back('-');
    out.push_back(digits[i]);
  }
  return out;
}

// A directory telephone: at least six digits, then dashed.
inline std::string DirectoryPhone(std::uint32_t number) {
  std::string digits = Decimal(number);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  return Dashed(digits);
}

inline std::string House(std::uint16_t house, std::uint8_t letter, std::uint8_t building) {
  std::string out = DecimalOrEmpty(house);
  if (letter != 0) out.push_back(static_cast<char>(191 + letter));
  if (building != 0) out.append("/").append(Decimal(building));
  return out;
}

// The street column for a street number: its name, empty for 0, the fixed text past the table.
inline std::string StreetCell(const std::vector<std::string>& names, std::uint16_t street) {
  if (street == 0) return {};
  if (street <= names.size()) return names[street - 1];
  return W("Соответствующей записи в файле Street. не существует");
}

}  // namespace abonix::test::city
