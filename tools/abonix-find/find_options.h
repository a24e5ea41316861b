#pragma once
// The command line of abonix-find: options into a search panel and the tool's own switches.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "search/conditions.h"
#include "search/result_sink.h"  // kDefaultMaxOutItem

namespace abonix {

extern const char* const kFindUsage;

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How rows go out: TAB-separated (the default), CSV, or a JSON object a line.
enum class RowFormat { kTsv, kCsv, kJson };

struct Options {
  std::string folder;
  bool folder_given = false;
  SearchPanel panel;
  std::int32_t max = kDefaultMaxOutItem;
  bool no_notebook = false, no_home = false, no_pagers = false, no_organizations = false;
  bool stats = false, count = false;
  // When nothing is found, show the rows of what the user probably meant (the offer is always
  // written to stderr).
  bool similar = false;
  bool no_index = false;  // scan every database, without the side indexes
  RowFormat format = RowFormat::kTsv;
  bool help = false, version = false;
  int types = 0, keywords = 0;
};

// Reads argv; a bad argument raises UsageError. Texts are UTF-8 and become Windows-1251.
Options ParseOptions(int argc, char** argv);

}  // namespace abonix
