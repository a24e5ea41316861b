#pragma once
// The sample city: a Street file and one database of every format, made up deterministically from
// a seed. The same seed and sizes give the same bytes on every machine.

#include <cstdint>
#include <string>
#include <vector>

namespace abonix::city {

struct CityOptions {
  std::uint64_t seed = 1;
  std::int64_t apartments = 70000;      // format-2 records
  std::int64_t apartments_win = 15000;  // format-6 records (a neighbouring town), unless win_copy
  bool win_copy = false;                // format 6 holds the same people as format 2
  std::int64_t organizations = 3000;    // each with 1 to 6 telephone lines
  std::int64_t pagers = 5000;
  int notebook_records = 50;  // in each of the two notebooks
  int streets = 2000;         // 1 to 8191
  bool split = false;         // one sub-folder per database, each with its own Street
};

struct WrittenDatabase {
  std::string path;
  std::uint8_t format = 0;
  std::int64_t records = 0;  // for organizations: main records and lines together
  std::int64_t bytes = 0;    // the whole file, header included
};

struct CityReport {
  int streets = 0;
  std::vector<WrittenDatabase> databases;
};

// The file names of the databases, and the sub-folders they get with split.
struct CityFileName {
  const char* folder;
  const char* file;
};
constexpr CityFileName kFlatsFile{"flats", "Flats.Phn"};
constexpr CityFileName kFlatsWinFile{"flats-win", "FlatsWin.Phn"};
constexpr CityFileName kFirmsFile{"firms", "Firms.Phn"};
constexpr CityFileName kPagersFile{"pagers", "Pagers.Phn"};
constexpr CityFileName kNotebookFile{"notebook", "My.Phn"};
constexpr CityFileName kNotebookPackedFile{"notebook-packed", "Work.Phn"};

// Writes the city into folder (created when missing), replacing files of the same names. Raises
// std::invalid_argument for sizes out of range and IoError for file errors.
CityReport WriteCity(const std::string& folder, const CityOptions& options);

}  // namespace abonix::city
