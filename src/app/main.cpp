// Program entry: the command line, the application, its windows, the message loop.
//
// Exit status: 0 after a normal end (and after --help or --version), 2 for a bad command line,
// 3 when the working folder cannot be made or is no folder.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/program.h"
#include "search/side_indexes.h"
#include "text/io_error.h"
#include "ui/dark_palette.h"
#include "ui/qt_translations.h"
#include "workspace/program_folder.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitError = 3;

QStringList Arguments(int argc, char* argv[]) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  return args;
}

int Usage(const QString& error) {
  std::fprintf(stderr, "abonix: %s\nTry 'abonix --help'.\n", error.toLocal8Bit().constData());
  return kExitUsage;
}

}  // namespace

int main(int argc, char* argv[]) {
  // --help and --version need no display: answered before the application connects to one.
  // Anything this first look does not understand may be one of Qt's options.
  {
    const abonix::StartOptions early = abonix::ParseCommandLine(Arguments(argc, argv));
    if (!early.error.isEmpty() && !early.only_qt_options_unknown) return Usage(early.error);
    if (early.error.isEmpty() && early.help) {
      std::fputs(abonix::CommandLineHelp().toLocal8Bit().constData(), stdout);
      return 0;
    }
    if (early.error.isEmpty() && early.version) {
      std::fputs("abonix " ABONIX_VERSION "\n", stdout);
      return 0;
    }
  }

  QApplication app(argc, argv);
  abonix::NameApplication();
  QApplication::setApplicationVersion(QStringLiteral(ABONIX_VERSION));
  abonix::UseRussianQtTexts(app);

  // QApplication has taken its own options out of argv.
  const abonix::StartOptions options = abonix::ParseCommandLine(Arguments(argc, argv));
  if (!options.error.isEmpty()) return Usage(options.error);
  if (options.help || options.version) {  // after Qt's options: the first look could not tell
    std::fputs(options.help ? abonix::CommandLineHelp().toLocal8Bit().constData()
                            : "abonix " ABONIX_VERSION "\n",
               stdout);
    return 0;
  }
  if (options.dark) abonix::UseDarkPalette(app);

  std::string folder;
  try {
    folder = abonix::PrepareDataFolder(options, abonix::ProgramFolder());
  } catch (const abonix::IoError& e) {
    std::fprintf(stderr, "abonix: %s: %s\n", e.path().c_str(), e.text().c_str());
    return kExitError;
  }
  abonix::Program program(folder);
  // The side indexes of the home telephone databases: in a folder of a portable copy's own,
  // else in the user's cache folder.
  program.Work().UseSideIndexes(
      folder == abonix::ProgramFolder()
          ? folder + "cache/"
          : abonix::UserCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")));
  return QApplication::exec();
}
