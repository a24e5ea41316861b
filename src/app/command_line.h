#pragma once
// The program's command line: --folder, --dark, --help and --version (Qt's own options are taken
// by QApplication first), and the working folder it leads to.

#include <QString>
#include <QStringList>
#include <string>

namespace abonix {

struct StartOptions {
  bool help = false;
  bool version = false;
  bool dark = false;
  bool folder_given = false;
  std::string folder;  // as given, local 8-bit bytes
  QString error;       // not empty when the line was not understood
  // Every option not understood is one QApplication takes (-style, -platform …): the line may be
  // sound once the application has taken them out.
  bool only_qt_options_unknown = false;
};

// Reads the arguments, the program's name first.
StartOptions ParseCommandLine(const QStringList& arguments);

// What --help prints.
QString CommandLineHelp();

// The working folder (ending in "/") for the options and the program file's folder; the user's
// data folder is created when missing, a folder named by the user must exist. IoError otherwise.
std::string PrepareDataFolder(const StartOptions& options, const std::string& program_folder);

}  // namespace abonix
