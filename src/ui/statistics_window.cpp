#include "ui/statistics_window.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <vector>

#include "catalogue/phone_data.h"
#include "catalogue/statistics.h"
#include "ui/owned_window.h"

namespace abonix {

namespace {

constexpr int kClientWidth = 680;
constexpr int kClientHeight = 336;
constexpr int kGridHeight = 297;
constexpr int kRowHeight = 18;
constexpr std::array<int, 7> kColumnWidths = {116, 129, 77, 98, 97, 64, 64};
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

}  // namespace

StatisticsWindow::StatisticsWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Form5"));
  StayEnabledWithOwner(this);
  setWindowTitle(QStringLiteral("Статистика"));
  QFont window_font = font();
  window_font.setPixelSize(14);
  setFont(window_font);
  setFixedSize(kClientWidth, kClientHeight);

  StringGrid1 = new QTableWidget(0, static_cast<int>(kColumnWidths.size()), this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setAccessibleName(QStringLiteral("Статистика"));
  StringGrid1->setGeometry(0, 0, kClientWidth, kGridHeight);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
  StringGrid1->setFocusPolicy(Qt::ClickFocus);  // not reached by Tab
  StringGrid1->setShowGrid(true);
  StringGrid1->setWordWrap(false);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setMinimumSectionSize(kRowHeight);
  StringGrid1->verticalHeader()->setDefaultSectionSize(kRowHeight);
  StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

  // The title row stays in place as the rows scroll under it.
  QHeaderView* titles = StringGrid1->horizontalHeader();
  titles->setSectionResizeMode(QHeaderView::Interactive);
  titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  titles->setHighlightSections(false);
  titles->setSectionsClickable(false);
  titles->setFixedHeight(kRowHeight);
  QStringList labels;
  for (const std::string& title : StatisticsTitles()) labels << QString::fromStdString(title);
  StringGrid1->setHorizontalHeaderLabels(labels);

  Button1 = new QPushButton(QStringLiteral("Закрыть"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry((kClientWidth - kButtonWidth) / 2,
                       kGridHeight + (kClientHeight - kGridHeight - kButtonHeight) / 2,
                       kButtonWidth, kButtonHeight);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &StatisticsWindow::ButtomClick);

  const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->geometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
  FitColumns();
}

void StatisticsWindow::Fill(const TPhoneData& catalogue) {
  const std::vector<StatisticsRow> rows = StatisticsRows(catalogue);
  StringGrid1->setRowCount(static_cast<int>(rows.size()));
  // The first column looks like the fixed title row.
  const QBrush fixed = palette().brush(QPalette::Button);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
      auto* cell = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
      cell->setFlags(Qt::ItemIsEnabled);
      if (c == 0) cell->setBackground(fixed);
      StringGrid1->setItem(r, c, cell);
    }
  }
  FitColumns();
}

void StatisticsWindow::FitColumns() {
  // Every column is as wide as its title and its widest text; where the screen has room, also as
  // wide as designed, and the window widens with the columns. On a narrower screen the window
  // takes the screen's width, the columns give up their designed room first, and the grid then
  // scrolls sideways: no title or figure is cut, and no part of the window is out of reach.
  const QAbstractItemView* view = StringGrid1;
  constexpr int kColumns = static_cast<int>(kColumnWidths.size());
  std::array<int, kColumns> needed{};
  int needed_total = 0;
  int designed_room = 0;  // what the designed widths add to the needed ones
  for (int c = 0; c < kColumns; ++c) {
    needed[c] =
        std::max(view->sizeHintForColumn(c), StringGrid1->horizontalHeader()->sectionSizeHint(c));
    needed_total += needed[c];
    designed_room += std::max(0, kColumnWidths[c] - needed[c]);
  }
  const int frame = 2 * StringGrid1->frameWidth();
  const int rows_height = StringGrid1->rowCount() * kRowHeight;
  const auto scroll_bar_width = [&](int rows_room) {
    return rows_height > rows_room ? StringGrid1->verticalScrollBar()->sizeHint().width() : 0;
  };
  const int rows_room = kGridHeight - kRowHeight - frame;
  int bar = scroll_bar_width(rows_room);
  int client_width = std::max(kClientWidth, frame + needed_total + designed_room + bar);
  // The window's frame, where it is known, lies on the screen too.
  const int borders = frameGeometry().width() - width();
  const QScreen* s = screen();
  const QRect area = s != nullptr ? s->availableGeometry() : QRect();
  if (s != nullptr) client_width = std::min(client_width, area.width() - borders);
  // Columns wider than the grid bring a scroll bar under the rows, which shortens their room.
  if (frame + needed_total + bar > client_width) {
    bar = scroll_bar_width(rows_room - StringGrid1->horizontalScrollBar()->sizeHint().height());
  }
  const int spare = std::clamp(client_width - frame - bar - needed_total, 0, designed_room);
  for (int c = 0; c < kColumns; ++c) {
    const int extra = std::max(0, kColumnWidths[c] - needed[c]);
    StringGrid1->setColumnWidth(
        c, needed[c] + (designed_room > 0 ? extra * spare / designed_room : 0));
  }
  if (client_width == width()) return;

  // About the same centre, within the screen.
  const int centre = frameGeometry().center().x();
  setFixedSize(client_width, kClientHeight);
  StringGrid1->setGeometry(0, 0, client_width, kGridHeight);
  Button1->move((client_width - kButtonWidth) / 2, Button1->y());
  int left = centre - (client_width + borders) / 2;
  if (s != nullptr) {
    left =
        std::max(area.left(), std::min(left, area.left() + area.width() - client_width - borders));
  }
  move(left, y());
}

void StatisticsWindow::showEvent(QShowEvent* event) {
  FitColumns();
  QDialog::showEvent(event);
}

void StatisticsWindow::reject() {
  ButtomClick();
}

void StatisticsWindow::ButtomClick() {
  hide();
  Q_EMIT closed();
}

}  // namespace abonix
