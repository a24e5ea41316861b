/*
 * Builds the search panel's boxes, lays them out, and reads them back as a SearchPanel. The
 * constructor runs BuildControls first, which creates and connects every widget, then LayOut,
 * which needs those widgets to place them, then fills the city lists and sets the starting modes.
 * Changes made by the user reach the outside only through boxEdited. Each mode list passes the
 * focus to its text box, and the two city lists keep the same index through FBoxPhoneCodeChange
 * and ComboBox8Change. Read collects the converted texts, the mode indexes, the city code as typed
 * and the extended flag.
 */
#include "ui/search_panel_widget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/accessibility.h"
#include "ui/cp1251_validator.h"
#include "ui/qt_text.h"

namespace abonix {

namespace {

// Each mode with the caption a narrow closed list falls back on, and what it finds. Letter case
// never matters in the surname and street; dashes typed in the telephone are dropped.
struct Mode {
  // The caption shown in the open list, the short caption and the hint with its example, passed by
  // AddItems to ModeBox::AddItem in this order.
  const char* text;
  const char* short_text;
  const char* hint;
};
// The order of the items is the mode index that Read reports and ShowModes sets. Index 0 is every
// list's default, but the second surname's list starts on index 1 (see ResetModes).
const Mode kTextModes[] = {
    {"совпадение", "совп.", "совпадение — начало текста: «Иван» найдёт «Иванов» и «Иванова»"},
    {"вхождение", "вхожд.", "вхождение — текст в любом месте: «ван» найдёт «Иванов»"},
    {"равенство", "равно",
     "равенство — весь текст целиком: «Иванов» найдёт «Иванов», но не «Иванова»"},
    {"маска '?'", "маска",
     "маска '?' — начало текста, «?» — любой один знак: «Ив?н» найдёт «Иванов» и «Ивонин»"},
    {">=", ">=", ">= — текст не раньше заданного по алфавиту: «Ю» найдёт «Юдин» и «Яковлев»"},
    {"<=", "<=",
     "<= — текст не дальше заданного по алфавиту: «Б» найдёт «Абрамов» и «Б», но не «Борисов»"},
    {"от:до", "от:до",
     "от:до — от первого текста до начала на второй: «А:В» найдёт «Абрамов», «Борисов» и "
     "«Волков», но не «Гусев»; без второго — до конца алфавита"}};
// Used only by the house list, ComboBox3 (modes_[2]).
const Mode kHouseModes[] = {
    {"тождество", "тожд.",
     "тождество — дом с той же литерой и корпусом: «12а/3» найдёт только дом 12а корпус 3"},
    {"дом", "дом", "дом — только номер дома: «12» найдёт дома 12, 12а и 12/3"},
    {"корпус", "корп.", "корпус — только номер корпуса: «/3» найдёт корпус 3 любого дома"}};
// Used only by the apartment list, ComboBox4 (modes_[3]); the other four lists take kTextModes.
const Mode kApartmentModes[] = {
    {"равенство", "равно", "равенство — квартира с этим номером: «15» найдёт квартиру 15"},
    {">=", ">=", ">= — номер не меньше заданного: «100» найдёт квартиры 100, 101 и дальше"},
    {"<=", "<=", "<= — номер не больше заданного: «10» найдёт квартиры с 1 по 10"},
    {"от:до", "от:до",
     "от:до — номера от первого до второго: «10:20» найдёт квартиры с 10 по 20; без второго — "
     "до последней"}};

// Codes and names go into the two city lists at the same index, so each list can select the
// other's item by index alone.
struct CityPair {
  const char* code;
  const char* name;
};
// The empty code of the last pair searches every city.
const CityPair kCities[] = {{"(8312)", "Н. Новгород"},
                            {"(247)", "Арзамас"},
                            {"(270)", "Богородск"},
                            {"(23)", "Дзержинск"},
                            {"(269)", "Заволжье"},
                            {"(271)", "Павлово"},
                            {"", "все"}};

// Widths of the surname boxes: one box over both columns, or two side by side.
constexpr int kSurnameWide = 247, kSurnameNarrow = 122, kSecondSurnameLeft = 125;

// N comes from the array type, so each table is passed whole without a separate count.
template <std::size_t N>
void AddItems(ModeBox* box, const Mode (&items)[N]) {
  for (const Mode& item : items)
    box->AddItem(QString::fromUtf8(item.text), QString::fromUtf8(item.short_text),
                 QString::fromUtf8(item.hint));
}

// The width a line box needs to show text whole, by its own font and style.
int LineBoxWidthFor(const QLineEdit& edit, const QString& text) {
  constexpr int kInnerMargin = 2;  // the box keeps this much on either side of its text
  const QMargins margins = edit.textMargins() + edit.contentsMargins();
  // Example: text 40 px wide, zero text and contents margins and a 1 px frame give 40 + 4 + 1 + 0
  // + 2 = 47 px.
  const int inner = edit.fontMetrics().horizontalAdvance(text) + 2 * kInnerMargin + 1 +
                    margins.left() + margins.right();
  const int frame = 2 * edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
  return inner + frame;
}

// A text the conversion refuses reads as an empty string instead of failing the whole Read.
std::string PanelText(const QString& text) {
  // The validators keep out what the code page cannot hold.
  return ToCp1251(text).value_or(std::string());
}

}  // namespace

SearchPanelWidget::SearchPanelWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Panel1"));
  BuildControls();
  LayOut();
  FillCityLists();
  ResetModes();
  // The surname's label lies outside the block of the surname boxes; the rest have none.
  NameControls(*this, {{"Edit6", "Вторая фамилия"},
                       {"ComboBox1", "Режим поиска фамилии"},
                       {"ComboBox6", "Режим поиска второй фамилии"},
                       {"ComboBox2", "Режим поиска улицы"},
                       {"ComboBox3", "Режим поиска дома"},
                       {"ComboBox4", "Режим поиска квартиры"},
                       {"ComboBox5", "Режим поиска телефона"},
                       {"MaskEdit1", "Тип организации 1"},
                       {"MaskEdit2", "Тип организации 2"},
                       {"MaskEdit3", "Ключевое слово 1"},
                       {"MaskEdit4", "Ключевое слово 2"},
                       {"MaskEdit5", "Ключевое слово 3"},
                       {"MaskEdit6", "Ключевое слово 4"},
                       {"MaskEdit7", "Ключевое слово 5"},
                       {"MaskEdit8", "Ключевое слово 6"},
                       {"FBoxPhoneCode", "Код города"},
                       {"ComboBox8", "Город"}});
}

// The design sizes are for 96 logical dpi. At 144 dpi, 247 becomes 247 × 1.5 = 370.5, truncated to
// 370. Without a screen the value stays unscaled.
int SearchPanelWidget::Scaled(int design_pixels) const {
  const qreal dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
  return static_cast<int>(design_pixels * dpi / 96.0);
}

void SearchPanelWidget::BuildControls() {
  const QString surname_hint = QStringLiteral("Фамилия  / Название организации");
  // Every text box gets a Cp1251Validator. A max_length of 0 leaves Qt's default length limit in
  // place.
  auto make_edit = [this](const char* name, const QString& hint, int max_length) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(hint);
    edit->setValidator(new Cp1251Validator(edit));
    if (max_length > 0) edit->setMaxLength(max_length);
    return edit;
  };
  // edits_[i] is Edit{i+1}: 0 is the surname, 1 the street, 2 the house, 3 the apartment, 4 the
  // telephone and 5 the second surname. Edit(n), Read and the layout all rely on this order.
  edits_[0] = make_edit("Edit1", surname_hint, 0);
  edits_[1] = make_edit("Edit2", QStringLiteral("Улица, площадь"), 0);
  edits_[2] = make_edit("Edit3", QString(), 0);
  edits_[3] = make_edit("Edit4", QString(), 0);
  edits_[4] = make_edit("Edit5", QString(), 0);
  edits_[5] = make_edit("Edit6", surname_hint, 0);

  // ComboBox{i+1} sits at modes_[i] and belongs to edits_[i]. For that reason i == 2 (house) and i
  // == 3 (apartment) take their own tables.
  for (int i = 0; i < 6; ++i) {
    auto* box = new ModeBox(this);
    box->setObjectName(QStringLiteral("ComboBox%1").arg(i + 1));
    if (i == 2)
      AddItems(box, kHouseModes);
    else if (i == 3)
      AddItems(box, kApartmentModes);
    else
      AddItems(box, kTextModes);
    modes_[i] = box;
  }
  // Choosing a mode sends the user on to the box it belongs to.
  using Handler = void (SearchPanelWidget::*)();
  const Handler handlers[] = {
      &SearchPanelWidget::ComboBox1Change, &SearchPanelWidget::ComboBox2Change,
      &SearchPanelWidget::ComboBox3Change, &SearchPanelWidget::ComboBox4Change,
      &SearchPanelWidget::ComboBox5Change, &SearchPanelWidget::ComboBox6Change};
  // activated is emitted only on a user's choice, not on setCurrentIndex, so ResetModes and
  // ShowModes move no focus.
  for (int i = 0; i < 6; ++i) connect(modes_[i], &QComboBox::activated, this, handlers[i]);

  const QString type_hint = QStringLiteral("Тип организации");
  const QString word_hint = QStringLiteral("Ключевые слова в названии организации");
  // The first two boxes hold types and are limited to 5 characters; the other six hold key words
  // and are limited to 7, matching kTypeSample and kKeyWordSample.
  for (int i = 0; i < 8; ++i)
    mask_edits_[i] = make_edit(QStringLiteral("MaskEdit%1").arg(i + 1).toLatin1().constData(),
                               i < 2 ? type_hint : word_hint, i < 2 ? 5 : 7);

  // Label i pairs with edits_[i] for i from 0 to 4; the second surname has no label.
  const char* const label_texts[] = {"Фамилия", "Улица", "Дом", "Квартира", "Телефон"};
  for (int i = 0; i < 5; ++i) labels_[i] = new QLabel(QString::fromUtf8(label_texts[i]), this);
  labels_[0]->setBuddy(edits_[0]);
  labels_[1]->setBuddy(edits_[1]);
  labels_[2]->setBuddy(edits_[2]);
  labels_[3]->setBuddy(edits_[3]);
  labels_[4]->setBuddy(edits_[4]);

  FBoxPhoneCode = new NamedComboBox(this);
  FBoxPhoneCode->setObjectName(QStringLiteral("FBoxPhoneCode"));
  // Editable so that a code can be typed. NoInsert keeps a typed code from being added as a new
  // item.
  FBoxPhoneCode->setEditable(true);
  FBoxPhoneCode->setInsertPolicy(QComboBox::NoInsert);
  FBoxPhoneCode->lineEdit()->setValidator(new Cp1251Validator(FBoxPhoneCode->lineEdit()));
  FBoxPhoneCode->setToolTip(
      QStringLiteral("Поиск в базах, код города которых не задан или совпадает с указанным."));
  // editTextChanged fires both for typing and for a change of the selected item, so both paths
  // bring ComboBox8 into line.
  connect(FBoxPhoneCode, &QComboBox::editTextChanged, this,
          &SearchPanelWidget::FBoxPhoneCodeChange);
  ComboBox8 = new NamedComboBox(this);
  ComboBox8->setObjectName(QStringLiteral("ComboBox8"));
  for (QComboBox* box : {FBoxPhoneCode, ComboBox8})
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  connect(ComboBox8, &QComboBox::activated, this, &SearchPanelWidget::ComboBox8Change);

  // What the user changes, not what a command writes into the boxes.
  for (QLineEdit* edit : edits_)
    connect(edit, &QLineEdit::textEdited, this, &SearchPanelWidget::boxEdited);
  // ClearTexts empties these boxes and the surname boxes without emitting boxEdited.
  for (QLineEdit* edit : mask_edits_)
    connect(edit, &QLineEdit::textEdited, this, &SearchPanelWidget::boxEdited);
  for (ModeBox* box : modes_)
    connect(box, &QComboBox::activated, this, &SearchPanelWidget::boxEdited);
  // The code box is watched both for typing in its line edit and for picking an item from its
  // list.
  connect(FBoxPhoneCode->lineEdit(), &QLineEdit::textEdited, this, &SearchPanelWidget::boxEdited);
  connect(FBoxPhoneCode, &QComboBox::activated, this, &SearchPanelWidget::boxEdited);
  connect(ComboBox8, &QComboBox::activated, this, &SearchPanelWidget::boxEdited);
}

void SearchPanelWidget::LayOut() {
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(Scaled(4), Scaled(2), Scaled(4), Scaled(2));
  grid_->setHorizontalSpacing(Scaled(4));
  grid_->setVerticalSpacing(Scaled(2));

  // Surname boxes share one column: Edit1 alone over its width, or Edit1 and Edit6 side by side.
  auto* surname = new QWidget(this);
  surname->setObjectName(QStringLiteral("SurnameBlock"));
  // The four surname widgets move into a child widget with no layout. They are placed by
  // setGeometry, and SetExtendedSearch resizes them the same way.
  for (QWidget* w : {static_cast<QWidget*>(edits_[0]), static_cast<QWidget*>(edits_[5]),
                     static_cast<QWidget*>(modes_[0]), static_cast<QWidget*>(modes_[5])})
    w->setParent(surname);
  // Both rows take the taller of a line box and a mode list, so neither is clipped. The block is
  // two rows plus one vertical gap high.
  const int row_height = std::max(edits_[0]->sizeHint().height(), modes_[0]->sizeHint().height());
  surname->setFixedSize(Scaled(kSurnameWide), 2 * row_height + grid_->verticalSpacing());
  edits_[0]->setGeometry(0, 0, Scaled(kSurnameNarrow), row_height);
  // Before scaling, the second column starts at 125 = 122 + 3, which leaves a 3 px gap. Since 125
  // + 122 = 247, one wide box covers both columns exactly.
  edits_[5]->setGeometry(Scaled(kSecondSurnameLeft), 0, Scaled(kSurnameNarrow), row_height);
  const int second_row = row_height + grid_->verticalSpacing();
  modes_[0]->setGeometry(0, second_row, Scaled(kSurnameNarrow), row_height);
  modes_[5]->setGeometry(Scaled(kSecondSurnameLeft), second_row, Scaled(kSurnameNarrow),
                         row_height);

  grid_->addWidget(labels_[0], 0, 0);
  // The block spans grid rows 1 and 2 of column 0, under the surname label on row 0.
  grid_->addWidget(surname, 1, 0, 2, 1);
  const int columns[] = {1, 2, 3, 4};  // street, house, apartment, telephone
  const int fields[] = {1, 2, 3, 4};   // Edit2 ... Edit5 and their lists
  // Each of Edit2 to Edit5 takes its own column: the label on row 0, the box on row 1 and its mode
  // list on row 2.
  for (int i = 0; i < 4; ++i) {
    grid_->addWidget(labels_[i + 1], 0, columns[i]);
    grid_->addWidget(edits_[fields[i]], 1, columns[i]);
    grid_->addWidget(modes_[fields[i]], 2, columns[i]);
  }

  // Moves mask edits first to first + count − 1 into a titled group, each at least as wide as its
  // sample text needs.
  auto boxes_group = [&](const QString& title, int first, int count, const char* sample) {
    auto* group = new QGroupBox(title, this);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(Scaled(4), Scaled(1), Scaled(4), Scaled(3));
    row->setSpacing(Scaled(3));
    for (int i = first; i < first + count; ++i) {
      mask_edits_[i]->setParent(group);
      mask_edits_[i]->setMinimumWidth(LineBoxWidthFor(*mask_edits_[i], QString::fromUtf8(sample)));
      row->addWidget(mask_edits_[i]);
    }
    return group;
  };
  type_group_ = boxes_group(QStringLiteral("Тип"), 0, 2, kTypeSample);
  words_group_ = boxes_group(QStringLiteral("Ключевые слова"), 2, 6, kKeyWordSample);
  type_group_->setObjectName(QStringLiteral("TypeGroup"));
  words_group_->setObjectName(QStringLiteral("KeyWordGroup"));

  // The bottom row runs under all the columns: types, key words, and the two city lists at the
  // right end, so that the panel is as narrow as its widest row.
  auto* bottom = new QHBoxLayout();
  bottom->setSpacing(Scaled(4));
  bottom->addWidget(type_group_);
  bottom->addWidget(words_group_, 1);
  auto* cities = new QVBoxLayout();
  cities->setSpacing(Scaled(2));
  cities->addStretch(1);
  cities->addWidget(FBoxPhoneCode);
  cities->addWidget(ComboBox8);
  bottom->addLayout(cities);
  grid_->addLayout(bottom, 3, 0, 1, 5);
  // Column 0 gets no stretch and holds the fixed-size surname block. Spare width goes 3:2:2:2 to
  // the street, house, apartment and telephone columns.
  grid_->setColumnStretch(1, 3);
  grid_->setColumnStretch(2, 2);
  grid_->setColumnStretch(3, 2);
  grid_->setColumnStretch(4, 2);

  // The height is the scaled design height unless the layout needs more, for example with a larger
  // font. It is fixed, so the panel does not change height with the window.
  setFixedHeight(std::max(Scaled(kDesignHeight), grid_->sizeHint().height()));

  // Tab goes through the text boxes first, left to right, then the mode lists, the words, the city.
  const std::array<QWidget*, 22> order = {
      edits_[0],      edits_[5],      edits_[1],      edits_[2],      edits_[3],
      edits_[4],      modes_[0],      modes_[5],      modes_[1],      modes_[2],
      modes_[3],      modes_[4],      mask_edits_[0], mask_edits_[1], mask_edits_[2],
      mask_edits_[3], mask_edits_[4], mask_edits_[5], mask_edits_[6], mask_edits_[7],
      FBoxPhoneCode,  ComboBox8};
  // Each setTabOrder call links one pair, chaining the 22 widgets in array order.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void SearchPanelWidget::FillCityLists() {
  // Signals are blocked while the code list fills, so FBoxPhoneCodeChange does not run against an
  // empty or half-filled name list. The name list is then set to index 0 by hand to match.
  FBoxPhoneCode->blockSignals(true);
  FBoxPhoneCode->clear();
  ComboBox8->clear();
  for (const CityPair& city : kCities) {
    FBoxPhoneCode->addItem(QString::fromUtf8(city.code));
    ComboBox8->addItem(QString::fromUtf8(city.name));
  }
  FBoxPhoneCode->setCurrentIndex(0);
  FBoxPhoneCode->blockSignals(false);
  ComboBox8->setCurrentIndex(0);
  // A list's least width is that of its longest item, so that a narrow window cuts no city.
  for (QComboBox* box : {FBoxPhoneCode, ComboBox8}) {
    // AdjustToContents makes sizeHint cover the longest item. Fixing that width as the minimum
    // stops layouts from narrowing the list below it.
    box->setMinimumWidth(box->sizeHint().width());
    FitPopupToItems(*box);
  }
}

void SearchPanelWidget::ResetModes() {
  // The second surname's list (i == 5) starts at item 1 of kTextModes; every other list starts at
  // item 0.
  for (int i = 0; i < 6; ++i) modes_[i]->setCurrentIndex(i == 5 ? 1 : 0);
}

void SearchPanelWidget::SetExtendedSearch(bool extended) {
  extended_ = extended;
  // Extended: Edit1 and ComboBox1 become 122 px wide (scaled), beside the second pair. Otherwise
  // they are 247 px, across the whole block. Heights stay as LayOut set them.
  const int width = Scaled(extended ? kSurnameNarrow : kSurnameWide);
  edits_[0]->resize(width, edits_[0]->height());
  modes_[0]->resize(width, modes_[0]->height());
  edits_[5]->setVisible(extended);
  modes_[5]->setVisible(extended);
  // Hidden boxes drop out of the tab order by themselves and rejoin it where they were.
}

SearchPanel SearchPanelWidget::Read() const {
  SearchPanel panel;
  // Index i of each SearchPanel array matches widget index i, so panel.Edit[0] is Edit1 and
  // panel.ComboBox[5] is ComboBox6.
  for (int i = 0; i < 6; ++i) panel.Edit[i] = PanelText(edits_[i]->text());
  for (int i = 0; i < 8; ++i) panel.MaskEdit[i] = PanelText(mask_edits_[i]->text());
  for (int i = 0; i < 6; ++i) panel.ComboBox[i] = modes_[i]->currentIndex();
  // The code is read from the box's current text, so a typed code that is no list item is still
  // used.
  panel.CityCode = Text255(PanelText(FBoxPhoneCode->currentText()));
  panel.ExtendedSearch = extended_;
  return panel;
}

void SearchPanelWidget::ShowModes(const std::array<int, 6>& modes) {
  for (int i = 0; i < 6; ++i) {
    // Lists that are already right are skipped. repaint paints a changed list at once instead of
    // waiting for the event loop.
    if (modes_[i]->currentIndex() == modes[i]) continue;
    modes_[i]->setCurrentIndex(modes[i]);
    modes_[i]->repaint();
  }
}

void SearchPanelWidget::ClearTexts() {
  for (QLineEdit* edit : edits_) edit->clear();
  for (QLineEdit* edit : mask_edits_) edit->clear();
}

void SearchPanelWidget::ComboBox1Change() {
  edits_[0]->setFocus();
}
void SearchPanelWidget::ComboBox2Change() {
  edits_[1]->setFocus();
}
void SearchPanelWidget::ComboBox3Change() {
  edits_[2]->setFocus();
}
void SearchPanelWidget::ComboBox4Change() {
  edits_[3]->setFocus();
}
void SearchPanelWidget::ComboBox5Change() {
  edits_[4]->setFocus();
}
void SearchPanelWidget::ComboBox6Change() {
  edits_[5]->setFocus();
}

// findText compares the whole text exactly, so a partly typed code matches no item until it is
// complete.
void SearchPanelWidget::FBoxPhoneCodeChange() {
  // A typed code that is no item leaves the city name list without a selection.
  ComboBox8->setCurrentIndex(FBoxPhoneCode->findText(FBoxPhoneCode->currentText()));
}

void SearchPanelWidget::ComboBox8Change() {
  // Setting the code list's index changes its edit text, which runs FBoxPhoneCodeChange. That sets
  // ComboBox8 to the index it already has, so the pair settles without a loop.
  FBoxPhoneCode->setCurrentIndex(ComboBox8->currentIndex());
}

}  // namespace abonix
