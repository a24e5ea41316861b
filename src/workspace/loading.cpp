/*
 * Runs the start-up loading of the catalogue and the streets into ProgramData, writing each step's
 * count to the messenger log, and lists the catalogue's notebooks as copy targets.
 */
#include "workspace/loading.h"

#include "catalogue/folder.h"
#include "text/cp1251.h"
#include "text/messenger.h"

namespace abonix {

void LoadCatalogueLogged(ProgramData& data, Messenger& messenger) {
  messenger.Log("Рабочая папка - " + data.ProgramFolder);
  // InitFormats runs first so that the catalogue loads with every format enabled.
  data.PhoneData.InitFormats();
  data.PhoneData.LoadCatalogue(data.ProgramFolder, messenger);
  messenger.Log("Подключено " + std::to_string(data.PhoneData.Count()) + " баз данных");
}

void LoadStreetsLogged(ProgramData& data, Messenger& messenger) {
  // An empty folder is not an error about its Street file.
  const bool empty_folder = data.PhoneData.Count() == 0 &&
                            !FindEntryIgnoringCase(data.ProgramFolder, "street").has_value();
  // With no database and no street entry in any letter case, the street file is not read, but both
  // log lines still appear and the conversion still runs.
  if (!empty_folder) data.StreetTable.LoadStreetsFromFolder(data.ProgramFolder, messenger);
  const std::string count = std::to_string(data.StreetTable.Count);
  messenger.Log("Из файла Street загружено " + count + " улиц");
  data.StreetTable.StreetsDosToWin();
  messenger.Log("Преобразовано из DOS в Windows " + count + " улиц");
}

std::vector<CopyTarget> NotebookCopyTargets(const TPhoneData& data) {
  std::vector<CopyTarget> targets;
  for (const TDatabase& db : data.Databases) {
    if (db.Format != kFormatNotebook && db.Format != kFormatNotebookPacked) continue;
    // The count is checked before adding, so at most kMaxCopyTargets notebooks get items;
    // databases of other formats are skipped without counting.
    if (static_cast<int>(targets.size()) == kMaxCopyTargets) break;
    std::string caption = Cp1251ToUtf8(db.Title.view()) + " (" + db.FileName + ")";
    const bool packed = db.Format == kFormatNotebookPacked;
    if (packed) caption += "*";
    targets.push_back({db.FileName, caption, packed});
  }
  return targets;
}

}  // namespace abonix
