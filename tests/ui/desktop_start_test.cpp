// Start-up as an installed program: the command line, the working folder it leads to (a portable
// copy's, the user's data folder made on first start, or the one named), the log line naming it,
// the grid's hint when the folder holds no database, and Qt's own texts in Russian.

#include <sys/stat.h>

#include <QtTest>
#include <cstdlib>

#include "app/command_line.h"
#include "app/program.h"
#include "catalogue/database_header.h"
#include "support/recording_messenger.h"
#include "support/temp_dir.h"
#include "text/io_error.h"
#include "ui/dialog_commands.h"
#include "ui/main_window.h"
#include "ui/no_database_hint.h"
#include "ui/qt_translations.h"
#include "ui/result_grid.h"

namespace abonix {

class DesktopStartTest : public QObject {
  Q_OBJECT

  static bool IsFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  static bool IsFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

 private Q_SLOTS:
  void init() {
    home_ = std::make_unique<test::TempDir>();
    ::setenv("HOME", home_->path().c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
  }

  void commandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("folder_given");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("dark");
    QTest::newRow("none") << QStringList{} << true << false << QString() << false;
    QTest::newRow("folder") << QStringList{QStringLiteral("--folder"), QStringLiteral("/d/Город")}
                            << true << true << QStringLiteral("/d/Город") << false;
    QTest::newRow("folder=") << QStringList{QStringLiteral("--folder=/d"), QStringLiteral("--dark")}
                             << true << true << QStringLiteral("/d") << true;
    QTest::newRow("no value") << QStringList{QStringLiteral("--folder")} << false << false
                              << QString() << false;
    QTest::newRow("unknown") << QStringList{QStringLiteral("--colour")} << false << false
                             << QString() << false;
    QTest::newRow("positional") << QStringList{QStringLiteral("city")} << false << false
                                << QString() << false;
  }

  // Before the application exists, Qt's own options are not yet taken out: they alone may be
  // what the first look does not understand.
  void qtsOwnTextsAreRussian() {
    // The save dialog's own buttons and labels, whatever the desktop's language.
    QVERIFY(UseRussianQtTexts(*QCoreApplication::instance()));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    QVERIFY(!QCoreApplication::translate("QFileDialog", "File &name:").startsWith(u"File"));
  }

  void qtOptionsAreLeftToTheApplication() {
    auto look = [](QStringList args) {
      args.prepend(QStringLiteral("abonix"));
      return ParseCommandLine(args);
    };
    StartOptions o = look({QStringLiteral("-style"), QStringLiteral("Fusion")});
    QVERIFY(!o.error.isEmpty());
    QVERIFY(o.only_qt_options_unknown);
    o = look({QStringLiteral("--platform=offscreen"), QStringLiteral("--dark")});
    QVERIFY(o.only_qt_options_unknown);
    o = look({QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--colour")});
    QVERIFY(!o.only_qt_options_unknown);
    o = look({QStringLiteral("--folder")});
    QVERIFY(!o.only_qt_options_unknown);
    QVERIFY(look({QStringLiteral("-h")}).help);
  }
  void commandLine() {
    QFETCH(QStringList, args);
    QFETCH(bool, ok);
    QFETCH(bool, folder_given);
    QFETCH(QString, folder);
    QFETCH(bool, dark);
    args.prepend(QStringLiteral("abonix"));
    const StartOptions o = ParseCommandLine(args);
    QCOMPARE(o.error.isEmpty(), ok);
    QCOMPARE(o.folder_given, folder_given);
    QCOMPARE(QString::fromLocal8Bit(o.folder.c_str()), folder);
    QCOMPARE(o.dark, dark);
  }

  void helpNamesTheProgramAndEveryOption() {
    const QString help = CommandLineHelp();
    QVERIFY(help.startsWith(QStringLiteral("Usage: abonix [options]")));
    for (const char* option : {"--help", "--version", "--folder <DIR>", "--dark"})
      QVERIFY2(help.contains(QLatin1String(option)), option);
  }

  // An installed program, nothing beside it, an empty home: the data folder is made, the log
  // names it, and the grid says where the databases go.
  void firstStartMakesTheDataFolderAndSaysWhereDatabasesGo() {
    test::TempDir program_folder;
    const std::string folder =
        PrepareDataFolder(ParseCommandLine({QStringLiteral("abonix")}), program_folder.path());
    QCOMPARE(folder, home_->path() + ".local/share/abonix/");
    QVERIFY(IsFolder(folder));

    test::RecordingMessenger messenger;
    Program program(folder, &messenger);
    QCOMPARE(messenger.log.at(0), "Рабочая папка - " + folder);
    auto* hint = program.Form1().findChild<NoDatabaseHint*>(QStringLiteral("NoDatabaseHint"));
    QVERIFY(hint);
    QVERIFY(hint->isVisible());
    QVERIFY(hint->text().contains(QString::fromUtf8(folder.c_str())));
    QVERIFY(hint->text().contains(QStringLiteral("abonix-mkcity --folder")));
    // It lies inside the grid's rows, below the titles, and reads in the grid's text colour.
    QWidget* viewport = program.Form1().Grid()->viewport();
    QVERIFY(viewport->rect().contains(hint->geometry()));
    QVERIFY(hint->geometry().top() >= program.Form1().Grid()->rowHeight(0));
    QVERIFY(hint->width() > viewport->width() / 2);
    // The hint is the one message: no error about a Street file nothing needs yet.
    QCOMPARE(messenger.messages.size(), std::size_t{0});
    // The first section made, the folder has a database: the words go, the list shows it.
    program.Form1().Dialogs()->CreateSection(QStringLiteral("friends"), QStringLiteral("Друзья"),
                                             false);
    QVERIFY(IsFile(folder + "friends.Phn"));
    QVERIFY(!program.Form1().findChild<NoDatabaseHint*>());
  }

  // A portable copy: a database beside the program keeps the program's folder, and no hint.
  void portableCopyWorksBesideTheProgram() {
    test::TempDir program_folder;
    THeader header{};
    WriteHeader(header, program_folder.File("Flats.Phn"), Text255("Flats"), kFormatApartments,
                Text255(), Text255());
    const std::string folder =
        PrepareDataFolder(ParseCommandLine({QStringLiteral("abonix")}), program_folder.path());
    QCOMPARE(folder, program_folder.path());
    QVERIFY(!IsFolder(home_->path() + ".local"));  // nothing made in the home folder

    test::RecordingMessenger messenger;
    Program program(folder, &messenger);
    QCOMPARE(messenger.log.at(0), "Рабочая папка - " + folder);
    QVERIFY(!program.Form1().findChild<NoDatabaseHint*>());
  }

  void namedFolderMustExist() {
    test::TempDir program_folder;
    const std::string missing = home_->File("nowhere");
    const StartOptions o = ParseCommandLine(
        {QStringLiteral("abonix"), QStringLiteral("--folder"), QString::fromLocal8Bit(missing)});
    QVERIFY_THROWS_EXCEPTION(IoError, PrepareDataFolder(o, program_folder.path()));
    QVERIFY(!IsFolder(missing));
    const std::string named =
        PrepareDataFolder(ParseCommandLine({QStringLiteral("abonix"), QStringLiteral("--folder"),
                                            QString::fromLocal8Bit(home_->path().c_str())}),
                          program_folder.path());
    QCOMPARE(named, home_->path());
  }

 private:
  std::unique_ptr<test::TempDir> home_;
};

}  // namespace abonix

QTEST_MAIN(abonix::DesktopStartTest)
#include "desktop_start_test.moc"
