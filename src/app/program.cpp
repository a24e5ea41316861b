#include "app/program.h"

#include <QApplication>
#include <QComboBox>
#include <QSessionManager>
#include <cstdlib>

#include "app/session_end.h"
#include "text/io_error.h"
#include "ui/add_record_dialog.h"
#include "ui/create_dir_dialog.h"
#include "ui/dialog_commands.h"
#include "ui/dialog_messenger.h"
#include "ui/goto_row_dialog.h"
#include "ui/header_editor.h"
#include "ui/main_window.h"
#include "ui/no_database_hint.h"
#include "ui/options_window.h"
#include "ui/session_keeper.h"
#include "ui/splash_window.h"
#include "ui/statistics_window.h"
#include "ui/tool_icons.h"
#include "ui/window_placement.h"
#include "workspace/trash.h"

namespace abonix {

void NameApplication() {
  // No display name: the platform would append it to every window's caption.
  QApplication::setApplicationName(QStringLiteral("Abonix"));
  QApplication::setDesktopFileName(QStringLiteral("abonix"));
  QApplication::setWindowIcon(AppIcon());
}

namespace {
// The items of one of the main window's lists.
QStringList ListOf(const QWidget& window, const char* name) {
  QStringList items;
  if (const auto* box = window.findChild<const QComboBox*>(QString::fromLatin1(name)))
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}
}  // namespace

Program::Program(const std::string& folder, Messenger* messenger) {
  if (!messenger) {
    dialog_messenger_ = std::make_unique<DialogMessenger>(nullptr, [this](const std::string& line) {
      if (options_) options_->AppendLog(QString::fromUtf8(line.c_str()));
    });
    messenger = dialog_messenger_.get();
  }
  messenger_ = messenger;

  // Created once, in this order; the splash window's creation loads, the new-section dialog's
  // ends start-up.
  workspace_ = std::make_unique<Workspace>(folder, *messenger_);
  workspace_->SetRecoveryFolder(RecoveryFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
  // A desktop session has a trash the user can bring deleted sections back from.
  if (const char* desktop = std::getenv("XDG_CURRENT_DESKTOP"); desktop && *desktop)
    workspace_->SetTrash(
        [](const std::string& path) { return MoveToTrash(path, DataHomeFromEnvironment()); });
  main_ = std::make_unique<MainWindow>(*workspace_, *messenger_);
  // Messages stand over the main window, as its dialogs, from here on.
  if (dialog_messenger_) dialog_messenger_->SetParentWidget(main_.get());
  options_ = std::make_unique<OptionsWindow>(nullptr);
  options_->Attach(*workspace_);
  splash_ = std::make_unique<SplashWindow>(nullptr);
  Load();
  const ProgramData& data = workspace_->Data();
  // With no database the grid says where to put them; it belongs to the grid from here on.
  if (data.PhoneData.Count() == 0) new NoDatabaseHint(*main_->Grid(), data.ProgramFolder);
  statistics_ = std::make_unique<StatisticsWindow>(nullptr);
  add_record_ = std::make_unique<AddRecordDialog>(nullptr);
  header_editor_ = std::make_unique<HeaderEditor>(nullptr);
  header_editor_->FillLists(data.PhoneData, ListOf(*main_, "FBoxPhoneCode"),
                            ListOf(*main_, "ComboBox8"));
  create_dir_ = std::make_unique<CreateDirDialog>(nullptr);
  create_dir_->FillFormats(data.PhoneData);
  FinishStartup();
  goto_row_ = std::make_unique<GoToRowDialog>(*messenger_, nullptr);

  DialogCommands* dialogs = main_->Dialogs();
  dialogs->SetWindows({options_.get(), statistics_.get(), goto_row_.get(), header_editor_.get(),
                       add_record_.get(), create_dir_.get()});
  // The main window is disabled while one of these is open, and takes input again when it goes.
  MainWindow* main = main_.get();
  connect(statistics_.get(), &StatisticsWindow::closed, dialogs,
          &DialogCommands::EnableAfterDialog);
  // The options window leaves the main window enabled; without a window manager nobody else
  // makes it the active window again, and its shortcuts would stay dead.
  connect(options_.get(), &OptionsWindow::closed, main, [main] { main->activateWindow(); });
  connect(goto_row_.get(), &GoToRowDialog::closed, dialogs, &DialogCommands::EnableAfterDialog);
  connect(goto_row_.get(), &GoToRowDialog::goToRow, dialogs, &DialogCommands::GoToRow);
  connect(add_record_.get(), &AddRecordDialog::addRecord, dialogs, &DialogCommands::AddRecord);
  connect(create_dir_.get(), &CreateDirDialog::addSection, dialogs, &DialogCommands::CreateSection);
  signals_ = new SessionEndSignals(this);
  connect(signals_, &SessionEndSignals::ended, main->Session(), &SessionKeeper::EndSession);
  connect(qApp, &QGuiApplication::commitDataRequest, main,
          [main](QSessionManager&) { main->Session()->CommitSession(); });
  for (SecondaryDialog* dialog : {static_cast<SecondaryDialog*>(add_record_.get()),
                                  static_cast<SecondaryDialog*>(header_editor_.get()),
                                  static_cast<SecondaryDialog*>(create_dir_.get())})
    connect(dialog, &SecondaryDialog::closed, dialogs, &DialogCommands::EnableAfterDialog);
}

Program::~Program() = default;

void Program::Load() {
  StartTime.start();
  workspace_->LoadPreferences();
  try {
    workspace_->LoadCatalogue();
    main_->ShowCatalogue();
    workspace_->LoadStreets();
    CentreOnScreen(*splash_);
    splash_->show();
    splash_->repaint();
    workspace_->LoadSettings();
    if (workspace_->GetSettings().ScreenCenter) CentreOnScreen(*main_);
    main_->show();
    main_->repaint();
  } catch (const IoError& e) {
    // What was loaded stays in effect; start-up goes on with the next window.
    messenger_->ShowError(e.what());
  }
}

void Program::FinishStartup() {
  if (!main_->isVisible()) CentreOnScreen(*main_);
  main_->StartWorking();
  header_editor_->hide();
  // Hidden now, before the user can open them: the splash going must not close a window opened
  // while it is held.
  options_->hide();
  add_record_->hide();
  const qint64 left = kSplashMilliseconds - StartTime.elapsed();
  if (left <= 0) {
    HideSplash();
    return;
  }
  // Held by a timer: the main window takes input meanwhile. A coarse timer may fire up to a
  // twentieth of its time early; the splash stays its full time.
  splash_timer_.setTimerType(Qt::PreciseTimer);
  splash_timer_.setSingleShot(true);
  connect(&splash_timer_, &QTimer::timeout, this, &Program::HideSplash);
  splash_timer_.start(static_cast<int>(left));
}

void Program::HideSplash() {
  splash_->hide();
  // Changes an earlier run could not save are offered once the splash has gone.
  QTimer::singleShot(0, main_.get(), [main = main_.get()] { main->Session()->OfferRecovery(); });
  // The keyboard stays with a window the user opened while the splash was held.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window != main_.get() && window != splash_.get()) return;
  main_->activateWindow();
}

}  // namespace abonix
