// The main window's tool bar, main menu and pop-up menu, and the state of their actions.

#include "ui/main_commands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "ui/accessibility.h"
#include "ui/dialog_commands.h"
#include "ui/exchange_commands.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/result_grid.h"
#include "ui/row_commands.h"
#include "ui/search_commands.h"
#include "ui/tool_icons.h"
#include "ui/window_placement.h"
#include "workspace/workspace.h"

namespace abonix {

namespace {
// The tool bar's minimum height before ScaledToScreen adjusts it for the window's screen.
constexpr int kToolBarHeight = 52;
// The size, in pixels, of the tool bar's icons.
constexpr int kToolIconSize = 32;

// The tool button's picture of a database toggle, on and off, in DatabaseKind order.
struct TogglePictures {
  ToolPicture on;
  ToolPicture off;
};
// Indexed by k in UpdateCommandStates together with toggle_buttons_ and toggle_items_, so its
// order must match the first four tool buttons and the four toggle menu items.
constexpr std::array<TogglePictures, 4> kTogglePictures = {{
    {ToolPicture::kNotebook, ToolPicture::kNotebookOff},
    {ToolPicture::kHomePhones, ToolPicture::kHomePhonesOff},
    {ToolPicture::kPagers, ToolPicture::kPagersOff},
    {ToolPicture::kOrganizations, ToolPicture::kOrganizationsOff},
}};

// The command that runs target's handler.
template <typename T>
std::function<void()> Run(T& target, void (T::*handler)()) {
  // The lambda holds target by reference, so the handler object must outlive every action that
  // runs it.
  return [&target, handler] { (target.*handler)(); };
}

// Both flags are copied on every call, so a state can hide an action as well as disable it.
void Apply(QAction* action, const ActionState& state) {
  action->setEnabled(state.enabled);
  action->setVisible(state.visible);
}

}  // namespace

// The window is the parent, so this object is deleted with it. The handler objects are held by
// reference and must live as long as it does. The tool bar is built before the menus and the
// pop-up menu.
MainCommands::MainCommands(const Handlers& handlers, Workspace& ws, ResultGrid& grid)
    : QObject(&handlers.window),
      window_(handlers.window),
      search_(handlers.search),
      rows_(handlers.rows),
      dialogs_(handlers.dialogs),
      exchange_(handlers.exchange),
      ws_(ws),
      grid_(grid) {
  BuildToolBar();
  BuildMenus();
  BuildPopupMenu();
}

// Every action belongs to the window, whether or not it goes into a menu. With a null menu, the
// action is only created, and the caller adds it where it is needed, as BuildToolBar does.
QAction* MainCommands::AddAction(QMenu* menu, const char* name, const char* text,
                                 std::function<void()> command, const QKeySequence& shortcut) {
  auto* action = new QAction(QString::fromUtf8(text), &window_);
  action->setObjectName(QString::fromLatin1(name));
  // An empty key sequence leaves the action with no shortcut.
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  // A command the user gives takes the text of an open cell editor first: a save saves it.
  if (command)
    connect(action, &QAction::triggered, &window_, [this, command = std::move(command)] {
      grid_.EndEditing();
      command();
    });
  else
    action->setEnabled(false);  // an item without a command of its own
  if (menu) menu->addAction(action);
  return action;
}

// Gives the same action with no shortcut.
QAction* MainCommands::AddAction(QMenu* menu, const char* name, const char* text,
                                 std::function<void()> command) {
  return AddAction(menu, name, text, std::move(command), QKeySequence());
}

void MainCommands::BuildToolBar() {
  CoolBar1 = new QToolBar(&window_);
  CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
  CoolBar1->setMovable(false);
  CoolBar1->setFloatable(false);
  // Keeps a right-click on the tool bar from opening any menu.
  CoolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
  CoolBar1->setIconSize(QSize(kToolIconSize, kToolIconSize));
  CoolBar1->setMinimumHeight(ScaledToScreen(window_, kToolBarHeight));
  window_.addToolBar(Qt::TopToolBarArea, CoolBar1);

  // Pictures, hints, visibility and the toggles' state come from UpdateCommandStates; the hint
  // here is the button's own where it has no state.
  struct Button {
    const char* name;
    const char* hint;
    ToolPicture picture;
    std::function<void()> command;
    bool separator_after;
    bool visible;
  };
  // The order of this list matters: the stored pointers below pick the actions by their position
  // in it.
  const Button buttons[] = {
      {"SpeedButton1", "", ToolPicture::kNotebook, Run(search_, &SearchCommands::SpeedButton1Click),
       false, true},
      {"SpeedButton3", "", ToolPicture::kHomePhones,
       Run(search_, &SearchCommands::SpeedButton3Click), false, true},
      {"SpeedButton2", "", ToolPicture::kPagers, Run(search_, &SearchCommands::SpeedButton2Click),
       false, true},
      {"SpeedButton4", "", ToolPicture::kOrganizations,
       Run(search_, &SearchCommands::SpeedButton4Click), true, true},
      {"SpeedButton12", "", ToolPicture::kNotebookSwitch, Run(window_, &MainWindow::N9Click), false,
       true},
      // Notebook mode shows its two buttons where the two search buttons were.
      {"Button1", "Начать поиск", ToolPicture::kSearch, Run(search_, &SearchCommands::Button1Click),
       false, true},
      {"SpeedButton14", "Вернуться к разделам", ToolPicture::kBackToSections,
       Run(window_, &MainWindow::SpeedButton14Click), false, true},
      {"Button3", "Новый поиск", ToolPicture::kNewSearch,
       Run(search_, &SearchCommands::Button3Click), false, true},
      {"SpeedButton5", "Сохранить раздел", ToolPicture::kSaveSection,
       Run(window_, &MainWindow::SpeedButton5Click), true, true},
      {"SpeedButton16", "Копировать", ToolPicture::kCopy, Run(rows_, &RowCommands::N10Click), false,
       true},
      {"SpeedButton15", "Удалить", ToolPicture::kDelete, Run(rows_, &RowCommands::N31Click), false,
       true},
      {"SpeedButton11", "Добавить", ToolPicture::kAdd, Run(dialogs_, &DialogCommands::N8Click),
       true, true},
      {"Button2", "Выход", ToolPicture::kExit, Run(window_, &MainWindow::Button2Click), false,
       true},
      // Listed, never shown.
      {"SpeedButton17", "", ToolPicture::kPaste, Run(rows_, &RowCommands::SpeedButton17Click),
       false, false},
      {"SpeedButton13", "Открыть заголовок файла", ToolPicture::kOpenHeader,
       Run(dialogs_, &DialogCommands::SpeedButton13Click), false, false},
  };
  std::vector<QAction*> made;
  for (const Button& b : buttons) {
    // The hint also becomes the action's text, so a button with an empty hint has empty text, and
    // only its picture stands for it.
    QAction* action = AddAction(nullptr, b.name, b.hint, b.command);
    action->setIcon(ToolIcon(b.picture));
    action->setToolTip(QString::fromUtf8(b.hint));
    action->setVisible(b.visible);
    CoolBar1->addAction(action);
    // The QToolButton made for the action takes the button's name, so it can be found by that
    // name; the check guards a null result.
    if (QWidget* button = CoolBar1->widgetForAction(action))
      button->setObjectName(QString::fromLatin1(b.name));
    if (b.separator_after) CoolBar1->addSeparator();
    made.push_back(action);
  }
  // Positions 0 to 3 are the toggles, 4 to 8 the switch, search, section and save buttons, and 12
  // is Exit. Positions 9 to 11 and 13 to 14 are not stored.
  toggle_buttons_ = {made[0], made[1], made[2], made[3]};
  SpeedButton12 = made[4];
  Button1 = made[5];
  SpeedButton14 = made[6];
  Button3 = made[7];
  SpeedButton5 = made[8];
  Button2 = made[12];
}

void MainCommands::BuildMenus() {
  QMenuBar* bar = window_.menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));

  QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
  AddAction(file, "N58", "Созд&ать", Run(dialogs_, &DialogCommands::N58Click));
  // Runs the same command as the tool button SpeedButton5, but UpdateCommandStates enables each of
  // the two from its own state.
  N33 = AddAction(file, "N33", "&Сохранить", Run(window_, &MainWindow::SpeedButton5Click),
                  QKeySequence(Qt::CTRL | Qt::Key_S));
  N57 = AddAction(file, "N57", "Сохранить &как...", Run(dialogs_, &DialogCommands::N57Click));
  file->addSeparator();
  NExport = AddAction(file, "NExport", "&Экспорт...",
                      Run(exchange_, &ExchangeCommands::NExportClick), QKeySequence());
  AddAction(file, "NImport", "И&мпорт...", Run(exchange_, &ExchangeCommands::NImportClick),
            QKeySequence());
  AddAction(file, "NPrint", "&Печать...", Run(exchange_, &ExchangeCommands::NPrintClick),
            QKeySequence(Qt::CTRL | Qt::Key_P));
  AddAction(file, "NPdf", "Экспо&рт в PDF...", Run(exchange_, &ExchangeCommands::NPdfClick),
            QKeySequence());
  file->addSeparator();
  // Starts with no caption; UpdateCommandStates sets it from N9Caption.
  N9 = AddAction(file, "N9", "", Run(window_, &MainWindow::N9Click),
                 QKeySequence(Qt::CTRL | Qt::Key_N));
  QMenu* sort = file->addMenu(QStringLiteral("Сорт&ировать по"));
  sort->setObjectName(QStringLiteral("SortMenu"));
  struct SortItem {
    const char* name;
    const char* text;
    std::function<void()> command;
  };
  const SortItem sort_items[] = {{"N21", "&Фамилии", Run(rows_, &RowCommands::N21Click)},
                                 {"N22", "&Улице", Run(rows_, &RowCommands::N22Click)},
                                 {"N23", "&Номеру дома", Run(rows_, &RowCommands::N23Click)},
                                 {"N24", "&Квартире", Run(rows_, &RowCommands::N24Click)},
                                 {"N25", "&Телефону", Run(rows_, &RowCommands::N25Click)},
                                 {"N41", "&Дате", Run(rows_, &RowCommands::N41Click)},
                                 {"N42", "&Примечанию", Run(rows_, &RowCommands::N42Click)}};
  // The sort items get no shortcuts, and none of them is stored.
  for (const SortItem& item : sort_items) AddAction(sort, item.name, item.text, item.command);
  AddAction(file, "N7", "Ст&атистика...", Run(dialogs_, &DialogCommands::N7Click),
            QKeySequence(Qt::ALT | Qt::Key_S));
  AddAction(file, "N60", "Открыть заголовок &базы данных...",
            Run(dialogs_, &DialogCommands::SpeedButton13Click));
  file->addSeparator();
  AddAction(file, "N5", "&Выход", Run(window_, &MainWindow::Button2Click),
            QKeySequence(Qt::ALT | Qt::Key_X));

  QMenu* edit = bar->addMenu(QStringLiteral("Пр&авка"));
  // An open cell editor and the panel's boxes take these keys for their own text first.
  UndoItem = AddAction(edit, "UndoItem", "О&тменить", Run(rows_, &RowCommands::UndoClick),
                       QKeySequence(Qt::CTRL | Qt::Key_Z));
  RedoItem = AddAction(edit, "RedoItem", "Ве&рнуть", Run(rows_, &RowCommands::RedoClick),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  // Replaces the single shortcut that AddAction set, adding Ctrl+Y as a second key for Redo.
  RedoItem->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  edit->addSeparator();
  N12 = AddAction(edit, "N12", "В&ертикальный блок", Run(rows_, &RowCommands::N12Click),
                  QKeySequence(Qt::CTRL | Qt::Key_B));
  // Its check mark follows grid_.VerticalBlock(), as N53's does; UpdateCommandStates sets both.
  N12->setCheckable(true);
  edit->addSeparator();
  AddAction(edit, "N10", "&Копировать", Run(rows_, &RowCommands::N10Click),
            QKeySequence(Qt::CTRL | Qt::Key_C));
  AddAction(edit, "N64", "&Вставить", Run(rows_, &RowCommands::SpeedButton17Click),
            QKeySequence(Qt::CTRL | Qt::Key_V));
  AddAction(edit, "N32", "&Удалить", Run(rows_, &RowCommands::N31Click),
            QKeySequence(Qt::CTRL | Qt::Key_Delete));
  edit->addSeparator();
  AddAction(edit, "N13", "Выделить в&се", Run(rows_, &RowCommands::N13Click),
            QKeySequence(Qt::CTRL | Qt::Key_A));
  edit->addSeparator();
  AddAction(edit, "N35", "&Очистить ячейки", Run(rows_, &RowCommands::N35Click));
  AddAction(edit, "N29", "О&чистить таблицу", Run(rows_, &RowCommands::N29Click));
  edit->addSeparator();
  AddAction(edit, "N8", "Д&обавить запись...", Run(dialogs_, &DialogCommands::N8Click));

  QMenu* search = bar->addMenu(QStringLiteral("&Поиск"));
  N6 = AddAction(search, "N6", "&Поиск", Run(search_, &SearchCommands::Button1Click),
                 QKeySequence(Qt::CTRL | Qt::Key_F));
  AddAction(search, "N26", "&Очистить", Run(search_, &SearchCommands::Button3Click));
  SearchAsYouTypeItem = AddAction(search, "SearchAsYouTypeItem", "Поиск при &вводе",
                                  Run(search_, &SearchCommands::SearchAsYouTypeClick));
  SearchAsYouTypeItem->setCheckable(true);
  QAction* similar = AddAction(search, "SimilarItem", "Показать по&хожие",
                               Run(search_, &SearchCommands::ShowSimilarClick),
                               QKeySequence(Qt::CTRL | Qt::Key_Return));
  ShowSimilarAtOnceItem = AddAction(search, "ShowSimilarAtOnceItem", "Сразу показывать похо&жие",
                                    Run(search_, &SearchCommands::ShowSimilarAtOnceClick));
  ShowSimilarAtOnceItem->setCheckable(true);
  // Adds Ctrl+Enter from the keypad next to Ctrl+Return, so either Enter key shows similar
  // records.
  similar->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  search->addSeparator();
  AddAction(search, "N36", "Пе&рейти на ...", Run(dialogs_, &DialogCommands::N36Click),
            QKeySequence(Qt::CTRL | Qt::Key_G));
  search->addSeparator();
  const struct {
    const char* name;
    const char* text;
    std::function<void()> command;
    Qt::Key key;
  } toggles[] = {
      {"N17", "&Записная книжка", Run(search_, &SearchCommands::SpeedButton1Click), Qt::Key_F1},
      {"N18", "Домашние &телефоны", Run(search_, &SearchCommands::SpeedButton3Click), Qt::Key_F2},
      {"N19", "П&ейджеры", Run(search_, &SearchCommands::SpeedButton2Click), Qt::Key_F3},
      {"N20", "Телефоны ор&ганизаций", Run(search_, &SearchCommands::SpeedButton4Click),
       Qt::Key_F4}};
  // The loop runs over toggle_items_ and indexes the four-entry toggles list with the same k. Each
  // item gets Shift with its F-key, so Shift+F1 to Shift+F4 match the tool bar's toggles in order.
  for (std::size_t k = 0; k < toggle_items_.size(); ++k) {
    const auto& t = toggles[k];
    toggle_items_[k] =
        AddAction(search, t.name, t.text, t.command, QKeySequence(Qt::SHIFT | t.key));
    toggle_items_[k]->setCheckable(true);
  }
  search->addSeparator();
  AddAction(search, "N43", "&Настройки", Run(dialogs_, &DialogCommands::ShowSettingsPage),
            QKeySequence(Qt::CTRL | Qt::Key_O));

  QMenu* help = bar->addMenu(QStringLiteral("&Справка"));
  AddAction(help, "N44", "&Справка", Run(dialogs_, &DialogCommands::ShowHelpPage),
            QKeySequence(Qt::CTRL | Qt::Key_H));
  help->addSeparator();
  AddAction(help, "N45", "&О программе...", Run(dialogs_, &DialogCommands::ShowAboutPage));
}

void MainCommands::BuildPopupMenu() {
  // The pop-up menu belongs to the window and is shown only from the grid's context-menu request
  // below.
  PopupMenu1 = new QMenu(&window_);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  AddAction(PopupMenu1, "N51", "&Копировать", Run(rows_, &RowCommands::N10Click));
  AddAction(PopupMenu1, "N66", "&Вставить", Run(rows_, &RowCommands::SpeedButton17Click));
  AddAction(PopupMenu1, "N31", "&Удалить", Run(rows_, &RowCommands::N31Click));
  PopupMenu1->addSeparator();
  AddAction(PopupMenu1, "N52", "Выделить в&се", Run(rows_, &RowCommands::N13Click));
  PopupMenu1->addSeparator();
  AddAction(PopupMenu1, "N34", "О&чистить таблицу", Run(rows_, &RowCommands::N29Click));
  AddAction(PopupMenu1, "N50", "&Очистить ячейки", Run(rows_, &RowCommands::N35Click));
  PopupMenu1->addSeparator();
  AddAction(PopupMenu1, "N55", "Д&обавить запись...", Run(dialogs_, &DialogCommands::N8Click));
  QMenu* targets = PopupMenu1->addMenu(QStringLiteral("Копировать в з&аписную книжку"));
  targets->setObjectName(QStringLiteral("CopyToNotebookMenu"));
  for (int i = 0; i < kMaxCopyTargets; ++i) {
    // Captions "1" ... "10" until start-up names the notebooks.
    QAction* item = AddAction(targets, "", "", nullptr);
    item->setObjectName(QStringLiteral("NF%1").arg(i + 1));
    // AddAction disables an item that has no command, so it is enabled again here, where its
    // command is connected by hand.
    item->setEnabled(true);
    // Connected here rather than in AddAction because the handler needs the target's index. It
    // ends the cell edit first, as AddAction's commands do.
    connect(item, &QAction::triggered, &window_, [this, i] {
      grid_.EndEditing();
      rows_.NF1Click(i);
    });
    item->setText(QString::number(i + 1));
    // Stays hidden until ShowCopyTargets gives it a caption.
    item->setVisible(false);
    copy_targets_[i] = item;
  }
  targets->addSeparator();
  AddAction(targets, "N65", "Другие...", nullptr);  // listed, with no command
  PopupMenu1->addSeparator();
  N53 = AddAction(PopupMenu1, "N53", "В&ертикальный блок", Run(rows_, &RowCommands::N12Click));
  N53->setCheckable(true);

  // The grid now emits customContextMenuRequested instead of showing a menu of its own. Being a
  // scroll area, it gives the position in its viewport's coordinates, so the mapping goes through
  // viewport().
  grid_.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // No pop-up menu is shown while a search is running.
    if (!ws_.SearchRunning()) PopupMenu1->popup(grid_.viewport()->mapToGlobal(at));
  });
}

// Takes one snapshot of CommandStates and puts it on the actions: enable and visible flags, the
// undo and redo captions, hints, the window title, the toggles' pictures and checks, and the check
// of the vertical block.
void MainCommands::UpdateCommandStates() {
  const CommandStates s = ws_.States();
  SearchAsYouTypeItem->setChecked(ws_.GetPreferences().SearchAsYouType);
  ShowSimilarAtOnceItem->setChecked(ws_.GetPreferences().ShowSimilarAtOnce);
  Apply(N33, s.N33);
  Apply(N57, s.N57);
  Apply(NExport, s.NExport);
  Apply(N6, s.N6);
  Apply(Button1, s.Button1);
  Apply(Button3, s.Button3);
  Apply(SpeedButton5, s.SpeedButton5);
  Apply(SpeedButton14, s.SpeedButton14);
  Apply(UndoItem, s.UndoItem);
  Apply(RedoItem, s.RedoItem);
  UndoItem->setText(FromUtf8(s.UndoCaption));
  RedoItem->setText(FromUtf8(s.RedoCaption));
  N9->setText(FromUtf8(s.N9Caption));
  SpeedButton12->setToolTip(FromUtf8(s.SpeedButton12Hint));
  window_.setWindowTitle(FromUtf8(s.WindowCaption));
  // The same on/off flag picks the tool button's picture and checks the matching menu item, so the
  // two always agree.
  for (std::size_t k = 0; k < kTogglePictures.size(); ++k) {
    const bool on = s.ToggleOn[k];
    toggle_buttons_[k]->setIcon(ToolIcon(on ? kTogglePictures[k].on : kTogglePictures[k].off));
    toggle_buttons_[k]->setToolTip(FromUtf8(s.ToggleHint[k]));
    toggle_items_[k]->setChecked(on);
  }
  for (QAction* block : {N12, N53}) block->setChecked(grid_.VerticalBlock());
  NameToolButtons(*CoolBar1);
}

// Captions and shows as many slots as there are targets, up to the number of slots; extra targets
// are dropped. This loop never hides a slot again.
void MainCommands::ShowCopyTargets(const std::vector<CopyTarget>& targets) {
  for (std::size_t i = 0; i < targets.size() && i < copy_targets_.size(); ++i) {
    copy_targets_[i]->setText(QString::fromUtf8(targets[i].Caption.c_str()));
    copy_targets_[i]->setVisible(true);
  }
}

// Returns the tool buttons for New search and Exit. QPointer turns null if a button is destroyed,
// and widgetForAction may itself give null.
std::vector<QPointer<QWidget>> MainCommands::StopButtons() const {
  return {CoolBar1->widgetForAction(Button3), CoolBar1->widgetForAction(Button2)};
}

}  // namespace abonix
