#include "ui/options_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/about_page.h"
#include "ui/help_page.h"
#include "ui/window_placement.h"

namespace abonix {
namespace {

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

  PageControl1 = Named("PageControl1", new QTabWidget(this));
  TabSheet4 = AddPage("TabSheet4", PageControl1, QStringLiteral("&О программе"));
  TabSheet1 = AddPage("TabSheet1", PageControl1, QStringLiteral("&Команды"));
  TabSheet2 = AddPage("TabSheet2", PageControl1, QStringLiteral("&Настройки"));
  TabSheet3 = AddPage("TabSheet3", PageControl1, QStringLiteral("&Справка"));
  BuildConsolePage();
  BuildSettingsPage();
  About = new AboutPage(TabSheet4);
  Help = new HelpPage(TabSheet3);
  // The window opens on the help page until a menu item picks another.
  PageControl1->setCurrentIndex(kHelpPage);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(PageControl1);
  setFixedSize(583, 345);
  CentreOnScreen(*this);
}

void OptionsWindow::BuildConsolePage() {
  Memo1 = Named("Memo1", new QPlainTextEdit(TabSheet1));
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setFocusPolicy(Qt::ClickFocus);  // not a tab stop: Tab goes to the input line
  GreyBackground(Memo1);
  MaskEdit2 = Named("MaskEdit2", new QLineEdit(TabSheet1));
  GreyBackground(MaskEdit2);

  auto* layout = new QVBoxLayout(TabSheet1);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  layout->addWidget(Memo1, 1);
  layout->addWidget(MaskEdit2);
}

void OptionsWindow::BuildSettingsPage() {
  QWidget* page = TabSheet2;

  GroupBox1 = Named("GroupBox1", new QGroupBox(QStringLiteral("&Поиск"), page));
  Mask63 = Check("Mask63", QStringLiteral("&Маска '?' - автопереключение"), true, GroupBox1);
  Mask58 = Check("Mask58", QStringLiteral("Маска ':' - автопереключение"), true, GroupBox1);
  CheckBox3 = Check("CheckBox3", QStringLiteral("&Расширенный поиск"), true, GroupBox1);
  Label1 =
      Named("Label1", new QLabel(QStringLiteral("Макс. число выводимых элементов"), GroupBox1));
  MaskEdit1 = Named("MaskEdit1", new QLineEdit(QStringLiteral("1001"), GroupBox1));
  MaskEdit1->setMaxLength(7);
  // Qt breaks a hint at a line feed.
  const QString limit_hint = QStringLiteral(
      "Не рекомендуется устанавливать больше 10000. Это может\nпривести к неустойчивой работе "
      "Windows и потере данных.");
  MaskEdit1->setToolTip(limit_hint);
  Label1->setToolTip(limit_hint);
  auto* search = new QGridLayout(GroupBox1);
  search->addWidget(Mask63, 0, 0, 1, 2);
  search->addWidget(Mask58, 1, 0, 1, 2);
  search->addWidget(CheckBox3, 2, 0, 1, 2);
  search->addWidget(Label1, 3, 0);
  search->addWidget(MaskEdit1, 3, 1);

  GroupBox2 = Named("GroupBox2", new QGroupBox(QStringLiteral("&Вид"), page));
  CheckBox5 = Check("CheckBox5", QStringLiteral("Выводить по центру при запуске"), true, GroupBox2);
  CheckBox6 =
      Check("CheckBox6", QStringLiteral("Показывать разделительные линии"), true, GroupBox2);
  Label11 = Named("Label11", new QLabel(QStringLiteral("Высота ячейки таблицы"), GroupBox2));
  MaskEdit3 = Named("MaskEdit3", new QLineEdit(QStringLiteral("16"), GroupBox2));
  CheckBox16 = Check("CheckBox16", QStringLiteral("Прятать панель поиска в записной книжке"), false,
                     GroupBox2);
  CheckBox16->setToolTip(QStringLiteral("Прятать панель поиска в режиме записной книжки"));
  auto* view = new QGridLayout(GroupBox2);
  view->addWidget(CheckBox5, 0, 0, 1, 2);
  view->addWidget(CheckBox6, 1, 0, 1, 2);
  view->addWidget(Label11, 2, 0);
  view->addWidget(MaskEdit3, 2, 1);
  view->addWidget(CheckBox16, 3, 0, 1, 2);
  for (QLineEdit* edit : {MaskEdit1, MaskEdit3}) edit->setFixedWidth(64);

  GroupBox3 = Named("GroupBox3", new QGroupBox(QStringLiteral("&Сортировать как числа:"), page));
  CheckBox2 = Check("CheckBox2", QStringLiteral("Ф.И.О."), false, GroupBox3);
  CheckBox10 = Check("CheckBox10", QStringLiteral("Улица"), false, GroupBox3);
  CheckBox11 = Check("CheckBox11", QStringLiteral("Дом"), false, GroupBox3);
  CheckBox12 = Check("CheckBox12", QStringLiteral("Квартира"), true, GroupBox3);
  CheckBox13 = Check("CheckBox13", QStringLiteral("Телефон"), true, GroupBox3);
  CheckBox14 = Check("CheckBox14", QStringLiteral("День Рождения"), false, GroupBox3);
  CheckBox15 = Check("CheckBox15", QStringLiteral("Примечание"), false, GroupBox3);
  auto* sort = new QVBoxLayout(GroupBox3);
  for (QCheckBox* box :
       {CheckBox2, CheckBox10, CheckBox11, CheckBox12, CheckBox13, CheckBox14, CheckBox15})
    sort->addWidget(box);
  sort->addStretch();

  Button1 = Named("Button1", new QPushButton(QStringLiteral("&Закрыть"), page));
  connect(Button1, &QPushButton::clicked, this, &OptionsWindow::SpeedButton2Click);

  auto* left = new QVBoxLayout;
  left->addWidget(GroupBox1);
  left->addWidget(GroupBox2);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(GroupBox3, 1);
  right->addWidget(Button1, 0, Qt::AlignRight);
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(left, 3);
  layout->addLayout(right, 2);
}

void OptionsWindow::AppendLog(const QString& line) {
  Memo1->appendPlainText(line);
}

void OptionsWindow::ShowOptionsPage(int index) {
  if (index >= 0 && index < PageControl1->count()) PageControl1->setCurrentIndex(index);
  if (isVisible()) {
    raise();
    activateWindow();
  } else {
    show();
  }
}

void OptionsWindow::SpeedButton2Click() {
  hide();
}

}  // namespace abonix
