// The search driver: one whole search over the catalogue, as the search button runs it, without
// the widgets. Scanner input/output errors propagate to the caller and end the search there.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/phone_data.h"
#include "search/phone_reading.h"
#include "search/search_engine.h"
#include "text/file_io.h"

namespace abonix {

namespace {

std::int64_t NowMs() {
  // Monotonic: a search across midnight or a clock change never gives a negative time.
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::array<int, 6> SearchEngine::Search(const SearchPanel& panel, const std::string& folder_in) {
  std::string folder = folder_in;
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');

  StopSearch = false;
  IndexedReads = 0;
  const std::array<int, 6> modes = ScanCatalogue(panel, folder);

  // A telephone written with blanks, brackets, a trunk prefix or a city code finds nothing as
  // typed; it is tried once more as the number and city it writes. A text that finds rows as
  // typed is never read another way.
  if (ReadWrittenPhones && FoundCount == 0 && !StopSearch)
    for (const SearchPanel& written : WrittenPhonePanels(panel, modes)) {
      ScanCatalogue(written, folder);
      if (FoundCount != 0 || StopSearch) break;
    }

  Sink.ShowProgressBar(false);
  Sink.ShowStatus(StopSearch ? " Поиск прерван" : " Поиск завершен");
  if (FoundCount == 0) {
    UnFindError();  // the grid keeps what it held
  } else {
    Sink.SetRowCount(FoundCount + 1);  // cut off the spare rows of the growth steps
    Sink.FocusResults();
  }
  return modes;
}

std::array<int, 6> SearchEngine::ScanCatalogue(const SearchPanel& panel,
                                               const std::string& folder) {
  InitArrayEdit(panel);
  const std::array<int, 6> modes = AutoModes(panel);

  Cond.SurnameCond.Mode = static_cast<TextMode>(modes[0]);
  Cond.StreetCond.Mode = static_cast<TextMode>(modes[1]);
  Cond.HouseCond.Mode = static_cast<HouseMode>(modes[2]);
  // "корпус": the number typed is the building.
  if (Cond.HouseCond.Mode == kHouseBuilding)
    Cond.HouseCond.Building = static_cast<std::uint8_t>(Cond.HouseCond.House);
  Cond.ApartmentCond.Mode = static_cast<ApartmentMode>(modes[3]);
  Cond.PhoneCond.Mode = static_cast<TextMode>(modes[4]);
  Cond.Surname2Cond.Mode = static_cast<TextMode>(modes[5]);

  UncappedRun = false;
  FoundCount = 0;
  Sink.ShowProgressBar(true);
  Sink.ShowProgress(0);
  ProgressTotal = 0;

  // Sizes of every entry, for the progress bar, before any database is read.
  for (TDatabase& db : PhoneData.Databases) {
    const std::int64_t size = FileSizeOf(folder + db.FileName);
    if (PhoneData.FormatEnabled[db.Format]) {
      ProgressTotal += size;
      db.FileSize = size;
    } else {
      db.FileSize = 0;
    }
  }

  ProgressDone = 0;
  FindUpDate(false);

  for (int k = 0; k < PhoneData.Count(); ++k) {
    TDatabase& db = PhoneData.Databases[static_cast<std::size_t>(k)];
    DbRecordCount = 0;
    const std::int64_t t0 = NowMs();
    if (PhoneData.IsSearched(k, panel.CityCode)) {
      Sink.BeginDatabase(k);
      ScanDatabase(db.Format, folder + db.FileName);
    }
    db.ScanTime = NowMs() - t0;
    db.RecordCount = DbRecordCount;
    if (StopSearch) break;
  }

  return modes;
}

std::vector<SearchPanel> SearchEngine::WrittenPhonePanels(const SearchPanel& panel,
                                                          const std::array<int, 6>& modes) const {
  std::vector<SearchPanel> out;
  const TextMode mode = static_cast<TextMode>(modes[kFieldPhone]);
  if (mode != kModePrefix && mode != kModeSubstring && mode != kModeEqual) return out;
  if (!Cond.PhoneCond.Active) return out;
  std::vector<std::string> codes;
  for (const TDatabase& db : PhoneData.Databases)
    if (!db.CityCode.empty()) codes.emplace_back(db.CityCode.view());
  Text255 typed;
  typed.Assign(panel.Edit[kFieldPhone]);
  const std::optional<WrittenPhone> phone = ReadWrittenPhone(typed.view(), codes);
  if (!phone) return out;

  // The number in the city it names (the city box's city when it names none), unless that is
  // the search just made. Notebooks compare the number after a code in brackets, and the
  // directories keep digits only, so the number alone is what every format can match.
  SearchPanel written = panel;
  written.Edit[kFieldPhone] = phone->Number;
  if (!phone->CityCode.empty()) written.CityCode.Assign(phone->CityCode);
  written.ComboBox = modes;
  if (phone->Number != Cond.PhoneCond.Value.view() || written.CityCode != panel.CityCode)
    out.push_back(written);
  return out;
}

void SearchEngine::ScanDatabase(std::uint8_t format, const std::string& path) {
  // While an organization type or key word is given, only organizations are searched.
  const bool words_given = Cond.LastOrgType != -1 || Cond.LastKeyWord != -1;
  if (words_given && format != kFormatOrganizations) return;
  switch (format) {
    case kFormatNotebook:
      RunFindMy(path, false, kNotebookFixed);
      break;
    case kFormatApartments:
      if (!RunIndexed(format, path)) RunFindComp(path);
      break;
    case kFormatOrganizations:
      RunFindComp_Org(path);
      break;
    case kFormatPagers:
      RunFindComp_P(path);
      break;
    case kFormatNotebookPacked:
      RunFindMy(path, false, kNotebookPacked);
      break;
    case kFormatApartmentsWin:
      if (!RunIndexed(format, path)) RunFindComp_(path);
      break;
    default:
      break;
  }
}

void SearchEngine::LoadSection(const std::string& path, NotebookKind kind) {
  FoundCount = 0;
  SectionRecordBytes = 0;
  StopSearch = false;
  UncappedRun = true;
  try {
    RunFindMy(path, true, kind);
  } catch (...) {
    UncappedRun = false;
    throw;
  }
  UncappedRun = false;
  if (FoundCount > 0) {
    Sink.SetRowCount(FoundCount + 1);
  } else {
    Sink.SetRowCount(2);
    Sink.SetRow(1, ResultRow{});
  }
}

}  // namespace abonix
