// abonix-find: the program's search from the command line, for scripts and terminals. Same
// engine, same rules and the same rows as the result grid, written to stdout as UTF-8 lines of
// TAB-separated cells.
//
// When nothing is found, what the user probably meant ("Возможно, «Иванов» (другая раскладка):
// 248") follows "Абонент не найден." on stderr; --similar shows its rows.
//
// Exit status: 0 rows found (also when the row cap stopped the search, and after --help or
// --version, and the rows --similar shows), 1 none found, 2 bad arguments, 3 an input/output error,
// a database among them that could not be read even when others gave rows (or any other failure: no
// stack trace is ever shown).

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/database_kind.h"
#include "catalogue/phone_data.h"
#include "catalogue/statistics.h"
#include "catalogue/street_table.h"
#include "find_options.h"
#include "find_output.h"
#include "search/search_engine.h"
#include "search/side_indexes.h"
#include "text/block_buffer.h"
#include "text/io_error.h"
#include "workspace/data_folder.h"
#include "workspace/program_folder.h"

namespace abonix {
namespace {

constexpr int kExitFound = 0;
constexpr int kExitNotFound = 1;
constexpr int kExitUsage = 2;
constexpr int kExitError = 3;

// The statistics window's table, TAB-separated, titles first.
std::string StatisticsText(const TPhoneData& data) {
  std::string out;
  auto line = [&out](const StatisticsRow& row) {
    for (std::size_t c = 0; c < row.size(); ++c) out += (c ? "\t" : "") + row[c];
    out += "\n";
  };
  line(StatisticsTitles());
  for (const StatisticsRow& row : StatisticsRows(data)) line(row);
  return out;
}

int Run(int argc, char** argv) {
  Options o;
  try {
    o = ParseOptions(argc, argv);
  } catch (const UsageError& e) {
    WriteStderr(std::string("abonix-find: ") + e.what() + "\n" + kFindUsage);
    return kExitUsage;
  }
  if (o.help) {
    std::fputs(kFindUsage, stdout);
    return kExitFound;
  }
  if (o.version) {
    std::fputs("abonix-find " ABONIX_VERSION "\n", stdout);
    return kExitFound;
  }
  // The program's own rule: a portable copy's folder, else the user's data folder.
  const std::string folder =
      ChooseDataFolder(ProgramFolder(), o.folder_given, o.folder, DataHomeFromEnvironment());
  // A folder that cannot be read is an input/output error, not an empty catalogue.
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0) throw IoError(folder, errno);
  if (!S_ISDIR(st.st_mode)) throw IoError(folder, ENOTDIR);

  StderrMessenger messenger;
  TPhoneData phone_data;
  phone_data.InitFormats();
  if (o.no_notebook) SetDatabaseEnabled(phone_data, DatabaseKind::kNotebooks, false);
  if (o.no_home) SetDatabaseEnabled(phone_data, DatabaseKind::kHomePhones, false);
  if (o.no_pagers) SetDatabaseEnabled(phone_data, DatabaseKind::kPagers, false);
  if (o.no_organizations) SetDatabaseEnabled(phone_data, DatabaseKind::kOrganizations, false);
  phone_data.LoadCatalogue(folder, messenger);
  TStreetTable streets;
  streets.LoadStreetsFromFolder(folder, messenger);
  streets.StreetsDosToWin();

  Output out;
  RowPrinter printer(out);
  CountingSink counter;
  std::unique_ptr<FormattedRowPrinter> formatted;
  if (o.format != RowFormat::kTsv && !o.count) {
    std::vector<std::string> file_names;
    for (const TDatabase& db : phone_data.Databases) file_names.push_back(db.FileName);
    formatted = std::make_unique<FormattedRowPrinter>(out, o.format == RowFormat::kJson,
                                                      std::move(file_names));
  }
  ResultSink& sink = o.count     ? static_cast<ResultSink&>(counter)
                     : formatted ? static_cast<ResultSink&>(*formatted)
                                 : printer;
  BlockBuffer buffer;
  SearchEngine engine(phone_data, streets, buffer, sink, messenger);
  // The surname index of a home telephone database is built the first time a search can use
  // it (a tool that ends with its search has no later moment), and used from then on.
  std::unique_ptr<SideIndexes> indexes;
  if (!o.no_index) {
    indexes = std::make_unique<SideIndexes>(
        UserCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")),
        SideIndexes::Building::kAtOnce);
    engine.Indexes = indexes.get();
  }
  // --count counts every row the search would show, with no cap.
  engine.MaxOutItem = o.count ? INT32_MAX : o.max;
  bool failed = phone_data.UnreadCount > 0;
  try {
    engine.Search(o.panel, folder);
    if (engine.FoundCount == 0 && !failed)
      if (const std::optional<SimilarOffer> offer = engine.FindSimilar(o.panel, folder)) {
        WriteStderr(SimilarOfferText(*offer) + "\n");
        if (o.similar) engine.Search(offer->Reading.Panel, folder);
      }
  } catch (const IoError& e) {
    // The rows found before the failure still go out, as grep does; the status tells of it.
    WriteStderr(std::string("abonix-find: ") + e.what() + "\n");
    failed = true;
  }

  if (o.count) out.Append(std::to_string(engine.FoundCount) + "\n");
  out.Flush();
  if (o.stats) WriteStderr(StatisticsText(phone_data));
  // A database that could not be read makes the result incomplete, whatever the others gave.
  if (failed) return kExitError;
  return engine.FoundCount > 0 ? kExitFound : kExitNotFound;
}

}  // namespace
}  // namespace abonix

int main(int argc, char** argv) {
  try {
    return abonix::Run(argc, argv);
  } catch (const abonix::IoError& e) {
    abonix::WriteStderr(std::string("abonix-find: ") + e.what() + "\n");
  } catch (const std::exception& e) {
    abonix::WriteStderr(std::string("abonix-find: ") + e.what() + "\n");
  } catch (...) {
    abonix::WriteStderr("abonix-find: unexpected failure\n");
  }
  return abonix::kExitError;
}
