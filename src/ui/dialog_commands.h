#pragma once
// The main window's commands that open the program's other windows, and those windows' answers:
// statistics, go to row, add record, create section, save as, the header editor's file and the
// options window's pages. While one of them is up the main window takes no input.

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <string>

#include "notebook/notebook.h"  // SaveType

class QFileDialog;
class QWidget;

namespace abonix {

class AddRecordDialog;
class CreateDirDialog;
class GoToRowDialog;
class HeaderEditor;
class Messenger;
class OptionsWindow;
class ResultGrid;
class RowCommands;
class StatisticsWindow;
class Workspace;

class DialogCommands : public QObject {
 public:
  // The windows the commands open; created after the main window, in start-up order.
  struct Windows {
    OptionsWindow* FOptions = nullptr;
    StatisticsWindow* Form5 = nullptr;
    GoToRowDialog* FGoToStr = nullptr;
    HeaderEditor* Form9 = nullptr;
    AddRecordDialog* Form7 = nullptr;
    CreateDirDialog* FCreateDir = nullptr;
  };
  // window: the main window, parent of the file dialogs and disabled while a dialog is up.
  // to_section_list: leaves the results or an open section for the section list.
  DialogCommands(QWidget& window, ResultGrid& grid, RowCommands& rows, Workspace& ws,
                 Messenger& messenger, std::function<void()> to_section_list);

  void SetWindows(const Windows& windows);
  // The save dialog's folder, once the catalogue is loaded.
  void ShowCatalogue();

  void N7Click();   // statistics
  void N36Click();  // go to row
  void N8Click();   // add a record (or a section, in the section list)
  void N57Click();  // save as
  void N58Click();  // create a section
  // Chooses a database file in OpenDialog1 and opens its header in the editor.
  void SpeedButton13Click();
  // The options window on its settings, help and about pages.
  void ShowSettingsPage();
  void ShowHelpPage();
  void ShowAboutPage();

  // --- the answers of the windows ---
  // The save dialog's answer: saves the grid under name in the layout of type.
  void SaveGridAs(const std::string& name, SaveType type);
  // The create dialog's "&Добавить".
  void CreateSection(const QString& name, const QString& title, bool packed);
  // The add-record dialog's "&Добавить", fields top to bottom.
  void AddRecord(const std::array<QString, 7>& fields);
  // The open dialog's answer: opens the header of path (full path) in the editor; the main
  // window stays disabled while it is up.
  void OpenHeader(const std::string& path);
  // The go-to-row dialog's answer: row becomes the first one shown below the titles.
  void GoToRow(int row);
  // A window closed: the main one takes input again, the keys where they were.
  void EnableAfterDialog();

 private:
  bool Idle() const;
  // Opens dialog centred over the screen, the main window disabled until it closes.
  void ShowOver(QWidget& dialog);
  // A window opens: the main one takes no input until EnableAfterDialog.
  void DisableForDialog();

  QWidget& window_;
  ResultGrid& grid_;
  RowCommands& rows_;
  Workspace& ws_;
  Messenger& messenger_;
  std::function<void()> to_section_list_;
  Windows windows_;
  QFileDialog* OpenDialog1 = nullptr;
  QFileDialog* SaveDialog1 = nullptr;
  QPointer<QWidget> focus_before_dialog_;
};

}  // namespace abonix
