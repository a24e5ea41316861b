#pragma once
// The loading steps of start-up that need no window: the catalogue, the notebook copy targets and
// the street table, each with its line in the console log.

#include <string>
#include <vector>

#include "workspace/program_data.h"

namespace abonix {

class Messenger;

// Logs the folder, loads the catalogue with every format enabled, logs how many databases.
// I/O errors raise IoError.
void LoadCatalogueLogged(ProgramData& data, Messenger& messenger);

// Loads the folder's street file and converts it from DOS to Windows, logging both counts. A
// missing file gives an empty table and is told to the user, unless the folder holds no database
// at all: then nothing needs streets yet, and the window says what the folder lacks. I/O errors
// raise IoError.
void LoadStreetsLogged(ProgramData& data, Messenger& messenger);

// A notebook of the catalogue that rows can be copied into, as its menu item shows it.
struct CopyTarget {
  std::string FileName;  // without the folder, as the catalogue lists it
  std::string Caption;   // UTF-8: title, then the file name in brackets, "*" for the packed layout
  bool Packed = false;   // its records are written in the packed layout
};
constexpr int kMaxCopyTargets = 10;

// The first ten notebooks in catalogue order; later ones get no menu item.
std::vector<CopyTarget> NotebookCopyTargets(const TPhoneData& data);

}  // namespace abonix
