#pragma once
// What the window tests that start the whole program share: a temporary folder with a sample
// city, the program started on it with its messages recorded, the grid's model watched by Qt's
// model tester, and its controls found by their names.

#include <QAbstractItemModelTester>
#include <QAction>
#include <QtTest>
#include <memory>

#include "app/program.h"
#include "program_support.h"
#include "support/recording_messenger.h"
#include "support/temp_dir.h"
#include "ui/grid_model.h"
#include "ui/main_window.h"
#include "ui/result_grid.h"

namespace abonix::test {

class ProgramFixture {
 protected:
  // A new folder with a city of apartments subscribers (0: the folder stays empty).
  void MakeFolder(std::int64_t apartments = 3000) {
    dir_ = std::make_unique<TempDir>();
    if (apartments > 0) WriteSmallCity(dir_->path(), apartments);
  }
  // Starts the program on the folder and waits until its main window is on screen.
  void StartProgram() {
    messenger_ = std::make_unique<RecordingMessenger>();
    program_ = std::make_unique<Program>(dir_->path(), messenger_.get());
    window_ = &program_->Form1();
    tester_ = std::make_unique<QAbstractItemModelTester>(
        &window_->Grid()->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(QTest::qWaitForWindowExposed(window_));
  }
  void StopProgram() {
    tester_.reset();
    program_.reset();
    window_ = nullptr;
  }
  void RestartProgram() {
    StopProgram();
    StartProgram();
  }
  void CleanUp() {
    StopProgram();
    messenger_.reset();
    dir_.reset();
  }

  Workspace& Work() const { return program_->Work(); }
  // A search from the window, waited for until it has ended and shown all it found.
  [[nodiscard]] bool Search() const {
    Action("Button1")->trigger();
    return QTest::qWaitFor([this] { return !Work().SearchRunning(); }, 60000);
  }
  GridView View() const { return Work().View(); }
  bool NoteModified() const { return Work().NoteModified(); }

  // Opens the section list's row as a double click does.
  void ChooseSection(int row) const { Q_EMIT window_->Grid()->cellDoubleClicked(0, row); }
  // The menu item or tool button called name.
  QAction* Action(const char* name) const { return Find<QAction>(*window_, name); }
  // A control of the options window.
  template <class T>
  T* Option(const char* name) const {
    return Find<T>(program_->FOptions(), name);
  }

  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<RecordingMessenger> messenger_;
  std::unique_ptr<Program> program_;
  MainWindow* window_ = nullptr;
  std::unique_ptr<QAbstractItemModelTester> tester_;
};

}  // namespace abonix::test
