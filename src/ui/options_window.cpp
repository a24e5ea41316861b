/*
 * Builds the four-tab options window; its controls show defaults and change nothing until Attach
 * links them to a workspace. Attach registers the window as an observer, fills the controls from
 * the workspace, then connects their handlers. Each handler writes one change back to the
 * workspace, whose observers are called; SettingsChanged and PreferencesChanged then refill the
 * controls under QSignalBlocker, so showing a value never runs a handler. Enter and F1 in the
 * console line are caught by eventFilter and sent to the workspace's console.
 */
#include "ui/options_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "text/cp1251.h"
#include "text/primitives.h"
#include "ui/about_page.h"
#include "ui/accessibility.h"
#include "ui/help_page.h"
#include "ui/window_placement.h"
#include "workspace/workspace.h"

namespace abonix {
namespace {

// Sets the object name and returns the widget, so that creating and naming fit in one expression;
// the names match the keys the constructor later passes to NameControls.
template <typename T>
T* Named(const char* name, T* widget) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QCheckBox* Check(const char* name, const QString& caption, bool ticked, QWidget* parent) {
  auto* box = Named(name, new QCheckBox(caption, parent));
  box->setChecked(ticked);
  return box;
}

QWidget* AddPage(const char* name, QTabWidget* tabs, const QString& caption) {
  auto* page = Named(name, new QWidget(tabs));
  tabs->addTab(page, caption);
  return page;
}

// Only the Base role changes, the role these text fields fill with; the rest of the palette stays
// inherited.
void GreyBackground(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, QColor(212, 208, 200));
  widget->setPalette(palette);
}

}  // namespace

OptionsWindow::OptionsWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FOptions"));
  setWindowTitle(QStringLiteral("Настройки"));
  // Only closing the main window ends the program, whether this one is open or not.
  setAttribute(Qt::WA_QuitOnClose, false);

  PageControl1 = Named("PageControl1", new QTabWidget(this));
  // Tabs are added in Page order, so indexes 0 to 3 match kAboutPage through kHelpPage; reordering
  // these lines breaks ShowOptionsPage.
  TabSheet4 = AddPage("TabSheet4", PageControl1, QStringLiteral("&О программе"));
  TabSheet1 = AddPage("TabSheet1", PageControl1, QStringLiteral("&Команды"));
  TabSheet2 = AddPage("TabSheet2", PageControl1, QStringLiteral("&Настройки"));
  TabSheet3 = AddPage("TabSheet3", PageControl1, QStringLiteral("&Справка"));
  // The pages' builders need the TabSheet widgets above as parents.
  BuildConsolePage();
  BuildSettingsPage();
  About = new AboutPage(TabSheet4);
  Help = new HelpPage(TabSheet3);
  // The window opens on the help page until a menu item picks another.
  PageControl1->setCurrentIndex(kHelpPage);
  // Esc closes it, as it closes every dialog.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &OptionsWindow::SpeedButton2Click);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(PageControl1);
  // Fixed size: the layouts fit inside it and cannot grow the window.
  setFixedSize(583, 345);
  // Centred after its size is fixed, so the final size is used.
  CentreOnScreen(*this);
  NameControls(*this, {{"PageControl1", "Страницы"},
                       {"Memo1", "Журнал команд"},
                       {"MaskEdit2", "Команда"},
                       {"RichEdit2", "Справка"}});
}

OptionsWindow::~OptionsWindow() {
  // Only an attached window is registered as an observer.
  if (ws_) ws_->RemoveObserver(*this);
}

void OptionsWindow::BuildConsolePage() {
  Memo1 = Named("Memo1", new QPlainTextEdit(TabSheet1));
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setFocusPolicy(Qt::ClickFocus);  // not a tab stop: Tab goes to the input line
  GreyBackground(Memo1);
  MaskEdit2 = Named("MaskEdit2", new QLineEdit(TabSheet1));
  GreyBackground(MaskEdit2);
  // eventFilter takes the line's Enter and F1.
  MaskEdit2->installEventFilter(this);

  auto* layout = new QVBoxLayout(TabSheet1);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  layout->addWidget(Memo1, 1);
  layout->addWidget(MaskEdit2);
}

void OptionsWindow::BuildSettingsPage() {
  QWidget* page = TabSheet2;
  // The boxes start at the settings' defaults; once attached, they show the workspace's.
  const Settings defaults;

  GroupBox1 = Named("GroupBox1", new QGroupBox(QStringLiteral("&Поиск"), page));
  Mask63 =
      Check("Mask63", QStringLiteral("&Маска '?' - автопереключение"), defaults.Mask63, GroupBox1);
  Mask58 =
      Check("Mask58", QStringLiteral("Маска ':' - автопереключение"), defaults.Mask58, GroupBox1);
  CheckBox3 =
      Check("CheckBox3", QStringLiteral("&Расширенный поиск"), defaults.ExtSearch, GroupBox1);
  Label1 =
      Named("Label1", new QLabel(QStringLiteral("Макс. число выводимых элементов"), GroupBox1));
  MaskEdit1 = Named("MaskEdit1", new QLineEdit(QString::number(defaults.MaxOutItem), GroupBox1));
  // At most seven characters for the output limit.
  MaskEdit1->setMaxLength(7);
  Label1->setBuddy(MaskEdit1);
  // Qt breaks a hint at a line feed.
  const QString limit_hint = QStringLiteral(
      "Не рекомендуется устанавливать больше 10000. Это может\nпривести к неустойчивой работе "
      "Windows и потере данных.");
  MaskEdit1->setToolTip(limit_hint);
  Label1->setToolTip(limit_hint);
  // This box reads Preferences, not Settings, and sits on the page rather than in a group.
  SearchAsYouType = Check("SearchAsYouType", QStringLiteral("Поиск при вво&де"),
                          Preferences{}.SearchAsYouType, page);
  SearchAsYouType->setToolTip(
      QStringLiteral("Искать, как только условия в панели поиска изменились"));
  auto* search = new QGridLayout(GroupBox1);
  search->addWidget(Mask63, 0, 0, 1, 2);
  search->addWidget(Mask58, 1, 0, 1, 2);
  search->addWidget(CheckBox3, 2, 0, 1, 2);
  search->addWidget(Label1, 3, 0);
  search->addWidget(MaskEdit1, 3, 1);

  GroupBox2 = Named("GroupBox2", new QGroupBox(QStringLiteral("&Вид"), page));
  CheckBox5 = Check("CheckBox5", QStringLiteral("Выводить по центру при запуске"),
                    defaults.ScreenCenter, GroupBox2);
  CheckBox6 = Check("CheckBox6", QStringLiteral("Показывать разделительные линии"),
                    defaults.GridLineVisible, GroupBox2);
  Label11 = Named("Label11", new QLabel(QStringLiteral("Высота ячейки таблицы"), GroupBox2));
  // The field starts at kDesignedGridRowHeight; once attached it shows the workspace's
  // GridRowHeight.
  MaskEdit3 = Named("MaskEdit3", new QLineEdit(QString::number(kDesignedGridRowHeight), GroupBox2));
  Label11->setBuddy(MaskEdit3);
  CheckBox16 = Check("CheckBox16", QStringLiteral("Прятать панель поиска в записной книжке"),
                     defaults.HideSearchPanel, GroupBox2);
  CheckBox16->setToolTip(QStringLiteral("Прятать панель поиска в режиме записной книжки"));
  auto* view = new QGridLayout(GroupBox2);
  view->addWidget(CheckBox5, 0, 0, 1, 2);
  view->addWidget(CheckBox6, 1, 0, 1, 2);
  view->addWidget(Label11, 2, 0);
  view->addWidget(MaskEdit3, 2, 1);
  view->addWidget(CheckBox16, 3, 0, 1, 2);
  for (QLineEdit* edit : {MaskEdit1, MaskEdit3}) edit->setFixedWidth(64);

  GroupBox3 = Named("GroupBox3", new QGroupBox(QStringLiteral("&Сортировать как числа:"), page));
  // SortAsNumber entries 1 to 7 have boxes; no box reads entry 0.
  CheckBox2 =
      Check("CheckBox2", QStringLiteral("Ф.И.О."), defaults.SortAsNumber[1] != 0, GroupBox3);
  CheckBox10 =
      Check("CheckBox10", QStringLiteral("Улица"), defaults.SortAsNumber[2] != 0, GroupBox3);
  CheckBox11 = Check("CheckBox11", QStringLiteral("Дом"), defaults.SortAsNumber[3] != 0, GroupBox3);
  CheckBox12 =
      Check("CheckBox12", QStringLiteral("Квартира"), defaults.SortAsNumber[4] != 0, GroupBox3);
  CheckBox13 =
      Check("CheckBox13", QStringLiteral("Телефон"), defaults.SortAsNumber[5] != 0, GroupBox3);
  CheckBox14 = Check("CheckBox14", QStringLiteral("День Рождения"), defaults.SortAsNumber[6] != 0,
                     GroupBox3);
  CheckBox15 =
      Check("CheckBox15", QStringLiteral("Примечание"), defaults.SortAsNumber[7] != 0, GroupBox3);
  auto* sort = new QVBoxLayout(GroupBox3);
  for (QCheckBox* box :
       {CheckBox2, CheckBox10, CheckBox11, CheckBox12, CheckBox13, CheckBox14, CheckBox15})
    sort->addWidget(box);
  sort->addStretch();

  Button1 = Named("Button1", new QPushButton(QStringLiteral("&Закрыть"), page));
  // Closing only hides the window, which stays for reuse.
  connect(Button1, &QPushButton::clicked, this, &OptionsWindow::SpeedButton2Click);

  auto* left = new QVBoxLayout;
  left->addWidget(GroupBox1);
  left->addWidget(GroupBox2);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(GroupBox3, 1);
  // The designed window is full on the left: the program's own choice sits here.
  right->addWidget(SearchAsYouType);
  right->addWidget(Button1, 0, Qt::AlignRight);
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(6, 6, 6, 6);
  // The left column gets three parts of the width and the right column two.
  layout->addLayout(left, 3);
  layout->addLayout(right, 2);
}

void OptionsWindow::Attach(Workspace& ws) {
  ws_ = &ws;
  ws.AddObserver(*this);
  // Filled before any handler is connected, so filling cannot write back even without the
  // blockers.
  SettingsChanged();
  // A box's or field's handler runs on every change but the quiet ones that show the settings.
  connect(Mask63, &QCheckBox::toggled, this, &OptionsWindow::MaskBoxClick);
  connect(Mask58, &QCheckBox::toggled, this, &OptionsWindow::MaskBoxClick);
  connect(CheckBox3, &QCheckBox::toggled, this, &OptionsWindow::CheckBox3Click);
  connect(CheckBox5, &QCheckBox::toggled, this, &OptionsWindow::CheckBox5Click);
  connect(CheckBox6, &QCheckBox::toggled, this, &OptionsWindow::CheckBox6Click);
  connect(CheckBox16, &QCheckBox::toggled, this, &OptionsWindow::MaskBoxClick);
  connect(CheckBox2, &QCheckBox::toggled, this, &OptionsWindow::CheckBox2Click);
  connect(CheckBox10, &QCheckBox::toggled, this, &OptionsWindow::CheckBox10Click);
  connect(CheckBox11, &QCheckBox::toggled, this, &OptionsWindow::CheckBox11Click);
  connect(CheckBox12, &QCheckBox::toggled, this, &OptionsWindow::CheckBox12Click);
  connect(CheckBox13, &QCheckBox::toggled, this, &OptionsWindow::CheckBox13Click);
  connect(CheckBox14, &QCheckBox::toggled, this, &OptionsWindow::CheckBox14Click);
  connect(CheckBox15, &QCheckBox::toggled, this, &OptionsWindow::CheckBox15Click);
  connect(MaskEdit1, &QLineEdit::textChanged, this, &OptionsWindow::MaskEdit1Change);
  // The preferences box is filled before its handler is connected, for the same reason.
  PreferencesChanged();
  connect(SearchAsYouType, &QCheckBox::toggled, this, &OptionsWindow::SearchAsYouTypeClick);
  connect(MaskEdit3, &QLineEdit::textChanged, this, &OptionsWindow::MaskEdit3Change);
}

void OptionsWindow::PreferencesChanged() {
  // Before Attach there is nothing to show.
  if (!ws_) return;
  const QSignalBlocker quiet(SearchAsYouType);
  SearchAsYouType->setChecked(ws_->GetPreferences().SearchAsYouType);
}

void OptionsWindow::SearchAsYouTypeClick(bool ticked) {
  // Connected only in Attach, so ws_ is set; the other preferences are copied unchanged.
  Preferences preferences = ws_->GetPreferences();
  preferences.SearchAsYouType = ticked;
  ws_->SetPreferences(preferences);
}

QCheckBox* OptionsWindow::Box(OptionBox box) const {
  switch (box) {
    case OptionBox::kExtendedSearch:
      return CheckBox3;
    case OptionBox::kScreenCenter:
      return CheckBox5;
    case OptionBox::kGridLines:
      return CheckBox6;
    case OptionBox::kHideSearchPanel:
      return CheckBox16;
    case OptionBox::kSortColumn1:
      return CheckBox2;
    case OptionBox::kSortColumn2:
      return CheckBox10;
    case OptionBox::kSortColumn3:
      return CheckBox11;
    case OptionBox::kSortColumn4:
      return CheckBox12;
    case OptionBox::kSortColumn5:
      return CheckBox13;
    case OptionBox::kSortColumn6:
      return CheckBox14;
    case OptionBox::kSortColumn7:
      return CheckBox15;
  }
  // Reached only for a value outside the enum.
  return nullptr;
}

void OptionsWindow::SettingsChanged() {
  if (!ws_) return;
  const Settings& s = ws_->GetSettings();
  // The two mask boxes are not OptionBox values and are filled on their own.
  for (QCheckBox* box : {Mask63, Mask58}) {
    const QSignalBlocker quiet(box);
    box->setChecked(box == Mask63 ? s.Mask63 : s.Mask58);
  }
  // Each integer from 0 to kSortColumn7 is cast to OptionBox, so each must be a value that Box
  // maps to a box.
  for (int b = 0; b <= static_cast<int>(OptionBox::kSortColumn7); ++b) {
    const auto box = static_cast<OptionBox>(b);
    // Each box is blocked while set, so BoxClick does not write the shown value back.
    const QSignalBlocker quiet(Box(box));
    Box(box)->setChecked(OptionTicked(s, box));
  }
  // A field keeps the user's way of writing the number in force; its change handler would only
  // find it in force already.
  const NumberReading cap = ReadNumber(MaskEdit1->text().toLatin1().toStdString());
  // The field is rewritten only when its text is rejected or reads as another number than the
  // limit in force.
  if (!cap.ok || cap.value != s.MaxOutItem) {
    const QSignalBlocker quiet(MaskEdit1);
    MaskEdit1->setText(QString::number(s.MaxOutItem));
  }
  const QString height = QString::number(ws_->GridRowHeight());
  // Compared as text, so an unchanged height leaves the field and its cursor alone.
  if (MaskEdit3->text() != height) {
    const QSignalBlocker quiet(MaskEdit3);
    MaskEdit3->setText(height);
  }
}

void OptionsWindow::BoxClick(OptionBox box) {
  // The box's state is read after the toggle, which is the new state.
  if (ws_) ws_->SetOptionTicked(box, Box(box)->isChecked());
}

void OptionsWindow::MaskBoxClick() {
  if (!ws_) return;
  // Any of the three boxes writes all three fields; the rest of the settings keep their values.
  Settings s = ws_->GetSettings();
  s.Mask63 = Mask63->isChecked();
  s.Mask58 = Mask58->isChecked();
  s.HideSearchPanel = CheckBox16->isChecked();
  ws_->SetSettings(s);
}

void OptionsWindow::CheckBox3Click() {
  BoxClick(OptionBox::kExtendedSearch);
}

void OptionsWindow::MaskEdit1Change() {
  if (!ws_) return;
  // The box lets only Latin digits and signs be typed sensibly; anything else is not a number.
  const NumberReading number = ReadNumber(MaskEdit1->text().toLatin1().toStdString());
  // Rejected text leaves the limit unchanged until the field reads as a number.
  if (number.ok) ws_->SetMaxOutItem(number.value);
}

void OptionsWindow::CheckBox5Click() {
  // Read at start-up only: a window already on screen stays where it is.
  BoxClick(OptionBox::kScreenCenter);
}

void OptionsWindow::CheckBox6Click() {
  BoxClick(OptionBox::kGridLines);
}

void OptionsWindow::MaskEdit3Change() {
  if (!ws_) return;
  // A text Windows-1251 cannot hold is no number: the command then shows the height in force.
  const Utf8ToCp1251Result text = Utf8ToCp1251(MaskEdit3->text().toUtf8().toStdString());
  // The command word is ASCII, so joining it to Windows-1251 bytes gives a valid line.
  ws_->RunSettingsCommand("GridRowHeight " + (text.complete ? text.bytes : std::string()));
}

void OptionsWindow::CheckBox2Click() {
  BoxClick(OptionBox::kSortColumn1);
}
void OptionsWindow::CheckBox10Click() {
  BoxClick(OptionBox::kSortColumn2);
}
void OptionsWindow::CheckBox11Click() {
  BoxClick(OptionBox::kSortColumn3);
}
void OptionsWindow::CheckBox12Click() {
  BoxClick(OptionBox::kSortColumn4);
}
void OptionsWindow::CheckBox13Click() {
  BoxClick(OptionBox::kSortColumn5);
}
void OptionsWindow::CheckBox14Click() {
  BoxClick(OptionBox::kSortColumn6);
}
void OptionsWindow::CheckBox15Click() {
  BoxClick(OptionBox::kSortColumn7);
}

bool OptionsWindow::MaskEdit2KeyDown(int key) {
  // The same UTF-8 text serves both keys.
  const std::string line = MaskEdit2->text().toUtf8().toStdString();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // The command is not echoed; a refused line stays for the user to mend, the log says why.
    if (ws_ && ws_->RunConsoleLine(line) == ConsoleEnter::kRan) MaskEdit2->clear();
    // Enter is taken even before Attach, so the line edit never sees it.
    return true;
  }
  if (key == Qt::Key_F1) {
    // An empty line is left as it is.
    if (ws_ && !line.empty()) {
      MaskEdit2->selectAll();
      // selectAll makes insert replace the whole line with the completed one.
      MaskEdit2->insert(QString::fromUtf8(ws_->CompleteConsoleLine(line)));
    }
    return true;
  }
  // Other keys go on to the line edit.
  return false;
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event) {
  // A ShortcutOverride that is accepted comes back as a KeyPress to the line instead of firing a
  // shortcut.
  if (watched == MaskEdit2 && event->type() == QEvent::ShortcutOverride) {
    // Enter and F1 are the line's own: no shortcut elsewhere (the main window's search) takes them.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F1) {
      event->accept();
      return true;
    }
  }
  if (watched == MaskEdit2 && event->type() == QEvent::KeyPress)
    return MaskEdit2KeyDown(static_cast<QKeyEvent*>(event)->key());
  return QWidget::eventFilter(watched, event);
}

void OptionsWindow::AppendLog(const QString& line) {
  Memo1->appendPlainText(line);
}

void OptionsWindow::ShowOptionsPage(Page page) {
  PageControl1->setCurrentIndex(page);
  // show on a visible window does nothing, so raise brings it forward.
  show();
  raise();
  // Its keys go to it, also where no window manager hands it the focus.
  activateWindow();
}

void OptionsWindow::SpeedButton2Click() {
  // Hidden rather than deleted, so it keeps its log and page.
  hide();
}

void OptionsWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Emitted on every hide, so the Esc key, the close button and the close box each reach the main
  // window.
  Q_EMIT closed();
}

}  // namespace abonix
