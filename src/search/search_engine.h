#pragma once
// The search: conditions from the panel, the matching rules, one scanner per database format,
// the driver that walks the catalogue, and the output of result rows. One instance per program;
// its members keep the names the program gives them.

#include <array>
#include <cstdint>
#include <string>

#include "search/abonent.h"
#include "search/conditions.h"
#include "search/result_sink.h"
#include "text/text255.h"

namespace abonix {

class BlockBuffer;
class Messenger;
class TPhoneData;
class TStreetTable;

// What the notebook layouts are called where a scanner is told which one to read.
enum NotebookKind : int { kNotebookFixed = 1, kNotebookPacked = 2 };

// What the result grid shows; the numbers are those the settings and commands use.
enum class GridView : int { kResults = 0, kSections = 1, kSection = 2 };

class SearchEngine {
 public:
  SearchEngine(TPhoneData& phone_data, TStreetTable& street_table, BlockBuffer& buffer,
               ResultSink& sink, Messenger& messenger);

  // --- state shared by driver, scanners and output ---
  TAbonent CurAbonent;
  SearchConditions Cond;
  std::int32_t FoundCount = 0;
  bool StopSearch = false;
  std::int32_t MaxOutItem = 1001;
  GridView ViewMode = GridView::kResults;
  std::int64_t DbRecordCount = 0;
  std::int64_t ProgressDone = 0;
  std::int64_t ProgressTotal = 0;
  // Block loop over BlockBuffer.
  std::int32_t BufCarry = 0, BufRead = 0, BufEnd = 0, BufPos = 0;
  // Rows the sink was told to hold, the title row included.
  int RowCount = 1;

  // --- conditions ---
  // Reads the panel into Cond and shows " Идет поиск".
  void InitArrayEdit(const SearchPanel& panel);
  // The mode lists after the automatic switching for "?" and ":" in the raw texts.
  static std::array<int, 6> AutoModes(const SearchPanel& panel);

  // --- driver ---
  // One whole search over the catalogue's databases in folder. The panel's modes are taken after
  // AutoModes; the modes used are returned so a window can show them. IoError ends the search.
  std::array<int, 6> Search(const SearchPanel& panel, const std::string& folder);

  // --- matching ---
  bool MatchAbonent();

  // --- output ---
  void OutToStringGridAll();
  void FindUpDate(bool refresh_grid);
  void UnFindError();

  // --- scanners, one per format; path is the database's full name ---
  void RunFindMy(const std::string& path, bool output_all, int kind);  // formats 1 and 5
  void RunFindComp(const std::string& path);                           // format 2
  void RunFindComp_(const std::string& path);                          // format 6
  void RunFindComp_Org(const std::string& path);                       // format 3
  void RunFindComp_P(const std::string& path);                         // format 4

  TPhoneData& PhoneData;
  TStreetTable& StreetTable;
  BlockBuffer& Buffer;
  ResultSink& Sink;
  Messenger& Msg;
};

// The matching rules on their own (texts are Windows-1251, compared by unsigned byte).
bool IsPrefix(const Text255& pattern, const Text255& text);
bool IsMaskPrefix(const Text255& pattern, const Text255& text);
// Only ever clears ok.
void MatchText(std::uint8_t mode, const Text255& field, const TTextCondition& condition, bool& ok);
// Every condition word SearchWords[first..first+count-1] must begin one of the record's words.
void MatchWords(const SearchConditions& cond, int first, int count, const Text255* words,
                int word_count, bool& ok);

}  // namespace abonix
