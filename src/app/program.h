#pragma once
// The program: its windows, created once in their order, and the loading that runs behind the
// splash window before the user can work.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

#include "workspace/workspace.h"

namespace abonix {

class AddRecordDialog;
class CreateDirDialog;
class DialogMessenger;
class GoToRowDialog;
class HeaderEditor;
class MainWindow;
class Messenger;
class OptionsWindow;
class SessionEndSignals;
class SplashWindow;
class StatisticsWindow;

// The application's name, desktop entry and icon; every window's caption is its own.
void NameApplication();

class Program : public QObject {
  Q_OBJECT
 public:
  // Works on folder (ending in "/"). Messages go to messenger when one is given (tests script
  // the answers), else to the message dialog, with the log in the console.
  explicit Program(const std::string& folder, Messenger* messenger = nullptr);
  ~Program() override;

  // The least time the splash window stays up after loading began.
  static constexpr int kSplashMilliseconds = 2000;

  ProgramData& Data() { return workspace_->Data(); }
  Workspace& Work() { return *workspace_; }
  MainWindow& Form1() { return *main_; }
  OptionsWindow& FOptions() { return *options_; }
  SplashWindow& Form2() { return *splash_; }
  StatisticsWindow& Form5() { return *statistics_; }
  AddRecordDialog& Form7() { return *add_record_; }
  HeaderEditor& Form9() { return *header_editor_; }
  CreateDirDialog& FCreateDir() { return *create_dir_; }
  GoToRowDialog& FGoToStr() { return *goto_row_; }

 private:
  // The splash window's part: everything start-up reads, in order, each step logged.
  void Load();
  // The new-section dialog's part: the main window takes input; the splash goes when its time
  // is up.
  void FinishStartup();
  void HideSplash();

  std::unique_ptr<DialogMessenger> dialog_messenger_;
  // SIGTERM and SIGHUP end the program as the session's end does.
  SessionEndSignals* signals_ = nullptr;
  Messenger* messenger_ = nullptr;
  QElapsedTimer StartTime;
  QTimer splash_timer_;

  // The program's state; the windows below are destroyed before it.
  std::unique_ptr<Workspace> workspace_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<OptionsWindow> options_;
  std::unique_ptr<SplashWindow> splash_;
  std::unique_ptr<StatisticsWindow> statistics_;
  std::unique_ptr<AddRecordDialog> add_record_;
  std::unique_ptr<HeaderEditor> header_editor_;
  std::unique_ptr<CreateDirDialog> create_dir_;
  std::unique_ptr<GoToRowDialog> goto_row_;
};

}  // namespace abonix
