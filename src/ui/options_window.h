#pragma once
// The options window: about page, command console, settings and help, on four tabs. Created once
// and hidden; the main window's menu shows it on a chosen page.

#include <QWidget>

#include "workspace/command_target.h"
#include "workspace/workspace_observer.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace abonix {

class Workspace;
class AboutPage;
class HelpPage;

class OptionsWindow : public QWidget, private WorkspaceObserver {
  Q_OBJECT
 public:
  // Page indexes of PageControl1.
  enum Page { kAboutPage = 0, kConsolePage = 1, kSettingsPage = 2, kHelpPage = 3 };

  explicit OptionsWindow(QWidget* parent = nullptr);
  ~OptionsWindow() override;

  // Adds one line at the end of the console log.
  void AppendLog(const QString& line);
  // Makes page the current one, then shows the window or, when it is already visible,
  // brings it forward.
  void ShowOptionsPage(Page page);

  // The boxes and fields show the workspace's settings and write them, the console runs its
  // commands there; ws outlives the window. Until then the controls only hold their state.
  void Attach(Workspace& ws);

  // "&Закрыть" on the settings page.
  void SpeedButton2Click();

 Q_SIGNALS:
  // The window went away (Esc, "Закрыть", its close box): the main window takes the keys back.
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildConsolePage();
  void BuildSettingsPage();
  // The check box of a setting.
  QCheckBox* Box(OptionBox box) const;
  // A box's setting takes the box's state.
  void BoxClick(OptionBox box);
  // Settings handlers, run by a click or a key; a settings command changes the settings, which
  // the boxes then show.
  void CheckBox3Click();  // the search panel's second surname field
  void MaskEdit1Change();
  void CheckBox5Click();  // the main window's placement at start-up
  void CheckBox6Click();  // the grid's lines
  void MaskEdit3Change();
  // The sort boxes: SortAsNumber of the box's grid column.
  void CheckBox2Click();
  void CheckBox10Click();
  void CheckBox11Click();
  void CheckBox12Click();
  void CheckBox13Click();
  void CheckBox14Click();
  void CheckBox15Click();
  // The boxes without a handler of their own: what the next search or switch reads.
  void MaskBoxClick();
  // The console's input line: Enter runs the line, F1 completes its command word. True when the
  // key was one of them.
  bool MaskEdit2KeyDown(int key);
  // The boxes and fields show the settings in force, without running their handlers.
  void SettingsChanged() override;
  // The boxes of the program's own settings show them, without running their handlers.
  void PreferencesChanged() override;
  // "Поиск при вводе".
  void SearchAsYouTypeClick(bool ticked);

  Workspace* ws_ = nullptr;

  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet4 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QWidget* TabSheet3 = nullptr;

  // Console.
  QPlainTextEdit* Memo1 = nullptr;
  QLineEdit* MaskEdit2 = nullptr;

  // Settings: search.
  QGroupBox* GroupBox1 = nullptr;
  QCheckBox* Mask63 = nullptr;
  QCheckBox* Mask58 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* MaskEdit1 = nullptr;
  QCheckBox* SearchAsYouType = nullptr;
  // Settings: view.
  QGroupBox* GroupBox2 = nullptr;
  QCheckBox* CheckBox5 = nullptr;
  QCheckBox* CheckBox6 = nullptr;
  QLabel* Label11 = nullptr;
  QLineEdit* MaskEdit3 = nullptr;
  QCheckBox* CheckBox16 = nullptr;
  // Settings: columns sorted as numbers, for grid columns 1 to 7.
  QGroupBox* GroupBox3 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox10 = nullptr;
  QCheckBox* CheckBox11 = nullptr;
  QCheckBox* CheckBox12 = nullptr;
  QCheckBox* CheckBox13 = nullptr;
  QCheckBox* CheckBox14 = nullptr;
  QCheckBox* CheckBox15 = nullptr;
  QPushButton* Button1 = nullptr;

  // The about page and the help page (about_page.h, help_page.h).
  AboutPage* About = nullptr;
  HelpPage* Help = nullptr;
};

}  // namespace abonix
