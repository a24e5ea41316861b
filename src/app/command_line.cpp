/*
 * Parses the program's command line into StartOptions and settles the working folder.
 * ParseCommandLine builds a fresh Parser on each call. On a parse failure it keeps the parser's
 * error text and whether every unknown option is one that Qt's application classes take, so that
 * case can be told apart from a real error. It refuses any positional argument. CommandLineHelp
 * builds its text from the same set of options. PrepareDataFolder turns the options into a path
 * that exists and is a directory, or throws IoError.
 */
#include "app/command_line.h"

#include <sys/stat.h>

#include <QCommandLineParser>
#include <algorithm>
#include <cerrno>

#include "text/io_error.h"
#include "workspace/data_folder.h"

namespace abonix {
namespace {

// Keeps the parser and its option objects together, because isSet and value look an option up by
// the object that was added.
struct Parser {
  QCommandLineParser parser;
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("Show this help and exit.")};
  QCommandLineOption version{QStringLiteral("version"),
                             QStringLiteral("Show the program's version and exit.")};
  QCommandLineOption folder{
      QStringLiteral("folder"),
      QStringLiteral("Work in DIR: its databases, Street and Phone.cfg. Default: the program's "
                     "folder when it holds a database or Phone.cfg, else $XDG_DATA_HOME/abonix "
                     "(~/.local/share/abonix), created when missing."),
      QStringLiteral("DIR")};
  QCommandLineOption dark{QStringLiteral("dark"),
                          QStringLiteral("Use the Fusion style with a dark palette.")};

  Parser() {
    parser.setApplicationDescription(
        QStringLiteral("Abonix, a telephone directory: finds people, organizations and pagers in "
                       "the databases of its working folder and keeps your notebooks.\n"
                       "Qt's own options (-style, -platform ...) are taken as well."));
    parser.addOptions({help, version, folder, dark});
    // In this mode a single-dash word such as -style is read as the long option "style", so Qt's
    // own options reach IsQtOption as plain names.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  }
};

// The options Qt's application classes take out of the command line themselves.
bool IsQtOption(const QString& name) {
  static const QStringList kNames = {
      QStringLiteral("platform"),
      QStringLiteral("platformpluginpath"),
      QStringLiteral("platformtheme"),
      QStringLiteral("plugin"),
      QStringLiteral("qwindowgeometry"),
      QStringLiteral("qwindowtitle"),
      QStringLiteral("qwindowicon"),
      QStringLiteral("display"),
      QStringLiteral("geometry"),
      QStringLiteral("title"),
      QStringLiteral("name"),
      QStringLiteral("reverse"),
      QStringLiteral("session"),
      QStringLiteral("style"),
      QStringLiteral("stylesheet"),
      QStringLiteral("widgetcount"),
      QStringLiteral("nograb"),
      QStringLiteral("dograb"),
      QStringLiteral("sync"),
      QStringLiteral("qmljsdebugger"),
      QStringLiteral("visual"),
      QStringLiteral("ncols"),
      QStringLiteral("cmap"),
      QStringLiteral("testability"),
  };
  return kNames.contains(name);
}

}  // namespace

StartOptions ParseCommandLine(const QStringList& arguments) {
  Parser p;
  StartOptions o;
  if (!p.parser.parse(arguments)) {
    o.error = p.parser.errorText();
    const QStringList unknown = p.parser.unknownOptionNames();
    // The emptiness test is needed because all_of is true on an empty range; a failure with no
    // unknown options, such as a missing value, must stay a real error.
    o.only_qt_options_unknown =
        !unknown.isEmpty() && std::all_of(unknown.cbegin(), unknown.cend(), IsQtOption);
    return o;
  }
  if (!p.parser.positionalArguments().isEmpty()) {
    o.error =
        QStringLiteral("unexpected argument '%1'").arg(p.parser.positionalArguments().constFirst());
    return o;
  }
  o.help = p.parser.isSet(p.help);
  o.version = p.parser.isSet(p.version);
  o.dark = p.parser.isSet(p.dark);
  o.folder_given = p.parser.isSet(p.folder);
  // The path is converted to the local 8-bit encoding for the stat call that follows.
  if (o.folder_given) o.folder = p.parser.value(p.folder).toLocal8Bit().toStdString();
  return o;
}

QString CommandLineHelp() {
  // The parser names the program from the application, which may not exist yet.
  QString help = Parser().parser.helpText();
  // The parser's own first line is replaced by a fixed usage line, and the text from its first
  // newline onward is kept.
  return QStringLiteral("Usage: abonix [options]") + help.mid(help.indexOf(QLatin1Char('\n')));
}

std::string PrepareDataFolder(const StartOptions& options, const std::string& program_folder) {
  const std::string folder = ChooseDataFolder(program_folder, options.folder_given, options.folder,
                                              DataHomeFromEnvironment());
  // Only the default folder is created; a folder given with --folder must already exist, or stat
  // below throws.
  if (!options.folder_given) MakeFolders(folder);
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0) throw IoError(folder, errno);
  // A path that exists but is not a directory throws with ENOTDIR.
  if (!S_ISDIR(st.st_mode)) throw IoError(folder, ENOTDIR);
  return folder;
}

}  // namespace abonix
