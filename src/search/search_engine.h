#pragma once
// The search: conditions from the panel, the matching rules, one scanner per database format,
// the driver that walks the catalogue, and the output of result rows. One instance per program;
// its members keep the names the program has always given them:
//
//   InitArrayEdit      the search panel read into Cond (trimmed, upper-cased, split at ":")
//   AutoModes          the mode lists switched by "?" (mask) and ":" (range) in the raw texts
//   MatchAbonent       whether CurAbonent passes every active condition
//   RunFindMy          notebooks: format 1 (kNotebookFixed) and format 5 (kNotebookPacked)
//   RunFindComp        format 2, apartments in DOS text
//   RunFindComp_Org    format 3, organizations and their telephone lines
//   RunFindComp_P      format 4, pagers
//   RunFindComp_       format 6, apartments in Windows text
//   OutToStringGridAll CurAbonent written as the next result row
//   FindUpDate         the rationed found-count and progress update
//   UnFindError        what a search that found nothing shows
//   MaxOutItem         the row cap; FoundCount the rows found (the sink holds the rows)
//
// Windows and tools use the public part; the rest is the scanners' shared work state.

#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/database_header.h"
#include "search/abonent.h"
#include "search/conditions.h"
#include "search/result_sink.h"
#include "search/similar_search.h"
#include "text/text255.h"

namespace abonix {

class BlockBuffer;
class Messenger;
class TPhoneData;
class TStreetTable;
class SearchEngine;
class SideIndexes;

template <std::int32_t Margin, class Step>
void RunBlockLoop(SearchEngine& engine, const std::string& path, Step&& step);

class SearchEngine {
 public:
  SearchEngine(TPhoneData& phone_data, TStreetTable& street_table, BlockBuffer& buffer,
               ResultSink& sink, Messenger& messenger);

  // One whole search over the catalogue's databases in folder. The panel's modes are taken after
  // AutoModes; the modes used are returned so a window can show them. IoError ends the search.
  std::array<int, 6> Search(const SearchPanel& panel, const std::string& folder);
  // The mode lists after the automatic switching for "?" and ":" in the raw texts.
  static std::array<int, 6> AutoModes(const SearchPanel& panel);

  // Scans one database of the given format with the conditions of the last InitArrayEdit (the
  // one place that knows which scanner reads which format). Other formats are not read.
  void ScanDatabase(std::uint8_t format, const std::string& path);
  // One pass over the catalogue with this panel: the conditions read, every searched database
  // scanned; the modes used are returned. Search runs it, and once more for a written telephone.
  std::array<int, 6> ScanCatalogue(const SearchPanel& panel, const std::string& folder);
  // The panel with a written telephone ("+7 (8312) 74-64-32") read as the number and city it
  // writes, when that differs from the search just made and the telephone's mode compares
  // beginnings, runs or whole texts; none when the text is no written telephone.
  std::vector<SearchPanel> WrittenPhonePanels(const SearchPanel& panel,
                                              const std::array<int, 6>& modes) const;
  // After a search of panel found nothing: the first of the panel's similar readings that finds
  // rows in the catalogue in folder, counted by a search that shows nothing (the sink and the
  // found count stay as they are); none when none does, or when the search is stopped.
  std::optional<SimilarOffer> FindSimilar(const SearchPanel& panel, const std::string& folder);
  // A notebook with its layout; output_all shows every record, conditions or not.
  void RunFindMy(const std::string& path, bool output_all, NotebookKind kind);
  // An open notebook section: every record of the file becomes a row, without a cap (this run
  // only); the sink ends with exactly its rows, or one empty row for an empty section.
  void LoadSection(const std::string& path, NotebookKind kind);
  // Bytes of the whole records the last LoadSection read, after the header: less than the file
  // holds when its end is damaged.
  std::int64_t SectionRecordBytes = 0;

  // Result output, as the scanners use it; the notebook windows call it too.
  void OutToStringGridAll();
  void FindUpDate(bool refresh_grid);
  void UnFindError();

  std::int32_t FoundCount = 0;
  // Raised by Esc or closing (from any thread); every scanner stops at its next record.
  std::atomic<bool> StopSearch = false;
  std::int32_t MaxOutItem = kDefaultMaxOutItem;
  // A telephone text that finds nothing as typed is tried once more as the number and city it
  // writes ("(8312) 74-64-32", "+7 8312 746432"); off, only the text as typed is searched.
  bool ReadWrittenPhones = true;
  // The side indexes of the apartment directories: a search whose name condition says how the
  // names begin reads only the records its index gives, with the rows and order a scan gives.
  // None: every database is scanned.
  SideIndexes* Indexes = nullptr;
  // Databases the last search read through their side index rather than by a scan.
  std::int32_t IndexedReads = 0;

 protected:
  template <std::int32_t Margin, class Step>
  friend void RunBlockLoop(SearchEngine& engine, const std::string& path, Step&& step);
  friend bool MatchAbonentWithout(SearchEngine& engine, std::initializer_list<TTextCondition*> off);
  friend class OrganizationScan;  // RunFindComp_Org's record steps

  // Reads the panel into Cond and shows " Идет поиск".
  void InitArrayEdit(const SearchPanel& panel);
  bool MatchAbonent();
  void RunFindComp(const std::string& path);      // format 2
  void RunFindComp_(const std::string& path);     // format 6
  void RunFindComp_Org(const std::string& path);  // format 3
  void RunFindComp_P(const std::string& path);    // format 4
  // The end of an apartment record's step: match, and show when it passes.
  void MatchAndShow(bool phone_tested);
  // Formats 2 and 6 through the side index, when one is ready for the file as it is and the name
  // conditions let it narrow the search enough; false (nothing read or shown) when it cannot.
  bool RunIndexed(std::uint8_t format, const std::string& path);

  // State shared by driver, scanners and output during one search.
  // The run shows every record it finds, past MaxOutItem too (an opened section).
  bool UncappedRun = false;
  TAbonent CurAbonent;
  SearchConditions Cond;
  std::int64_t DbRecordCount = 0;
  std::int64_t ProgressDone = 0;
  std::int64_t ProgressTotal = 0;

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
void MatchText(TextMode mode, const Text255& field, const TTextCondition& condition, bool& ok);
// Every condition word SearchWords[first..first+count-1] must begin one of the record's words.
void MatchWords(const SearchConditions& cond, int first, int count, const Text255* words,
                int word_count, bool& ok);

}  // namespace abonix
