#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/dialog_commands.h"
#include "ui/exchange_commands.h"
#include "ui/grid_model.h"
#include "ui/main_commands.h"
#include "ui/main_window_geometry.h"
#include "ui/popup_keys.h"
#include "ui/result_grid.h"
#include "ui/row_commands.h"
#include "ui/search_commands.h"
#include "ui/search_panel_widget.h"
#include "ui/session_keeper.h"
#include "ui/status_bar.h"
#include "ui/window_placement.h"
#include "workspace/settings.h"
#include "workspace/settings_file.h"

namespace abonix {

namespace {
// The designed client size, at 96 dots per inch.
constexpr int kDesignWidth = 640, kDesignHeight = 449;
}  // namespace

MainWindow::MainWindow(Workspace& ws, Messenger& messenger, QWidget* parent)
    : QMainWindow(parent), ws_(ws), messenger_(messenger) {
  setObjectName(QStringLiteral("Form1"));
  // No command may run before start-up has loaded what the commands work on.
  setEnabled(false);

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(1);
  model_ = new GridModel(ws_, this);
  StringGrid1 = new ResultGrid(*model_, central);
  StringGrid1->setAccessibleName(QStringLiteral("Записи"));
  Panel1 = new SearchPanelWidget(central);
  column->addWidget(StringGrid1, 1);
  column->addWidget(Panel1);
  setCentralWidget(central);
  StatusBar1 = new StatusBar(this);
  setStatusBar(StatusBar1);
  connect(StringGrid1, &ResultGrid::statusText, StatusBar1, &StatusBar::SetPanelText);

  // The window's default and cancel buttons: Enter searches, Esc clears. They take no room.
  Button4 = new QPushButton(QStringLiteral("Поиск"), central);
  Button4->setObjectName(QStringLiteral("Button4"));
  Button4->setToolTip(QStringLiteral("Поиск по заданным условиям"));
  Button5 = new QPushButton(QStringLiteral("Очистить"), central);
  Button5->setObjectName(QStringLiteral("Button5"));
  Button5->setToolTip(QStringLiteral("Поиск нового абонента"));
  for (QPushButton* b : {Button4, Button5}) {
    b->setFixedSize(0, 0);
    b->setFocusPolicy(Qt::NoFocus);
  }
  rows_ = new RowCommands(this, *StringGrid1, ws_, messenger_,
                          [this] { commands_->UpdateCommandStates(); });
  search_ =
      new SearchCommands({this, [this] { return loading_section_; }, [this] { MeasureGrid(); },
                          [this] { return commands_->StopButtons(); }},
                         *Panel1, *StringGrid1, ws_);
  dialogs_ =
      new DialogCommands(*this, *StringGrid1, *rows_, ws_, messenger_, [this] { ToSectionList(); });
  exchange_ = new ExchangeCommands(
      {this, StringGrid1, [this] { return Idle() && isEnabled(); },
       [this](const std::function<bool()>& change) { rows_->AddingRows(change); }},
      ws_, messenger_);
  commands_ = new MainCommands({*this, *search_, *rows_, *dialogs_, *exchange_}, ws_, *StringGrid1);
  connect(Button4, &QPushButton::clicked, this, &MainWindow::Button4Click);
  connect(Button5, &QPushButton::clicked, search_, &SearchCommands::Button3Click);
  // A click on the offer of something similar shows its rows.
  connect(StatusBar1, &StatusBar::offerClicked, search_, &SearchCommands::ShowSimilarClick);
  for (int key : {Qt::Key_Return, Qt::Key_Enter})
    connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, Button4,
            &QPushButton::click);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, Button5,
          &QPushButton::click);
  // Not for the Enter or Esc of an open mode list, city list or menu: those are the list's own.
  new PopupKeys(this);

  // Cells are edited in an open section only; a double click in the section list opens one.
  StringGrid1->SetSectionOpenQuery([this] { return ws_.View() == GridView::kSection; });
  connect(StringGrid1, &ResultGrid::cellDoubleClicked, this, [this](int, int row) {
    if (ws_.View() == GridView::kSections) ChooseNoteFile(row);
  });
  since_events_.start();
  ws_.SetOwnerThread(this);
  session_ = new SessionKeeper({this,
                                [this] {
                                  return isEnabled() && Idle() && !loading_section_ &&
                                         !QApplication::activeModalWidget() &&
                                         !StringGrid1->Editing();
                                },
                                [this] { StringGrid1->EndEditing(); }},
                               ws_);
  geometry_ = new MainWindowGeometry(
      *this, *StringGrid1, [this] { return visible_rows_; }, [this] { FormCreate(); });
  ws_.SetPort(*geometry_);
  ws_.AddObserver(*this);
  FormCreate();
  SettingsChanged();
  commands_->UpdateCommandStates();
}

MainWindow::~MainWindow() {
  ws_.CancelSearch();
  ws_.SetOwnerThread(nullptr);
  ws_.RemoveObserver(*this);
}

void MainWindow::FormCreate() {
  Panel1->FillCityLists();
  Panel1->ResetModes();
  setWindowTitle(QStringLiteral("Абоникс"));
  // The panel's fields decide how narrow the window may be; the design width is the least.
  const int width =
      std::max(ScaledToScreen(*this, kDesignWidth), Panel1->minimumSizeHint().width());
  resize(width, std::max(ScaledToScreen(*this, kDesignHeight), minimumSizeHint().height()));
  StringGrid1->verticalHeader()->setDefaultSectionSize(
      ScaledToScreen(*this, kDesignedGridRowHeight));
  const qreal dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
  StatusBar1->ScalePanels(dpi);
}

void MainWindow::ShowCatalogue() {
  dialogs_->ShowCatalogue();
  commands_->ShowCopyTargets(ws_.CopyTargets());
}

void MainWindow::StartWorking() {
  setEnabled(true);
  show();
  raise();
  activateWindow();
  // Started in notebook mode (Phone.cfg), the section list takes the keys.
  if (ws_.View() == GridView::kResults)
    Panel1->Edit(1)->setFocus();
  else
    StringGrid1->setFocus();
}

void MainWindow::Button2Click() {
  // Closing asks what closing must ask (an unsaved notebook section) and saves the settings.
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (loading_section_) {
    // A section is not loaded half way: the window closes once it is in.
    close_after_search_ = true;
    event->ignore();
    return;
  }
  // A search stops after the record in hand, and its thread is gone before anything else goes.
  ws_.CancelSearch();
  StringGrid1->EndEditing();
  if (session_->SessionSaved()) {
    // Whatever changed since the session's end asked goes to the recovery file too.
    ws_.EndSession();
    event->accept();
    return;
  }
  if (ws_.NoteModified()) {
    event->ignore();
    // Asked from within a close that was refused: the window closes again once the section is
    // saved or given up, after this close has ended.
    if (ws_.AskSaveNotebook(Workspace::NoteAction::kExit))
      QTimer::singleShot(0, this, &MainWindow::Button2Click);
    ws_.SaveOptions();
    return;
  }
  // The window closes even when the settings could not be written: the user was told.
  ws_.SaveOptions();
  event->accept();
}

}  // namespace abonix
