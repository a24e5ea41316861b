/*
 * Builds the help page from the line markup in kHelpText. FillText turns each line into a block of
 * a read-only QTextEdit and records, in headings_, the position where each "## " heading starts.
 * The constructor then captions the jump labels with those headings' own text. A jump label's
 * click calls JumpTo, which sends the caret to the end of the text and then back to the heading,
 * so that the view scrolls the heading to its top. HelpText makes this work for the last heading
 * as well: it pads the bottom of the document so that the text from that heading on fills at least
 * one view.
 */
#include "ui/help_page.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/help_text.h"
#include "ui/link_label.h"

namespace abonix {

namespace {

// The help text keeps room below its end for a view's height, so that a jump can bring even the
// last heading to the top.
class HelpText : public QTextEdit {
 public:
  explicit HelpText(QWidget* parent) : QTextEdit(parent) {}

  // Takes the document position of the last heading and fits the padding to it at once. A negative
  // position leaves the margin as it is.
  void SetLastHeading(int position) {
    last_heading_ = position;
    KeepRoom();
  }

 protected:
  // A resize changes both the line breaks and the view's height, so the padding is worked out
  // again once the base class has resized the viewport.
  void resizeEvent(QResizeEvent* event) override {
    QTextEdit::resizeEvent(event);
    KeepRoom();
  }

 private:
  // The padding is the view's height less what lies from the last heading's top to the end of the
  // text, and never less than the document margin. Example: a view 400 high, a heading top at 900
  // and a text end at 1000 leave a tail of 100, so the padding is 300. A tail taller than the view
  // gives just the document margin.
  void KeepRoom() {
    QTextDocument* doc = document();
    if (last_heading_ < 0 || viewport()->width() <= 0) return;
    // Lay the text out at the view's width first: the room depends on where the lines break.
    doc->setTextWidth(viewport()->width());
    QTextFrame* root = doc->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    const qreal heading_top =
        doc->documentLayout()->blockBoundingRect(doc->findBlock(last_heading_)).top();
    // The document's height already includes the padding set last time, so that padding is taken
    // off to find where the text itself ends.
    const qreal text_end = doc->size().height() - format.bottomMargin();
    const qreal room =
        std::max(doc->documentMargin(), viewport()->height() - (text_end - heading_top));
    // A change under half a pixel is skipped, so the frame format is not reset and the text not
    // laid out again for nothing.
    if (qAbs(room - format.bottomMargin()) < 0.5) return;
    format.setBottomMargin(room);
    root->setFrameFormat(format);
  }

  // The document position of the last heading; while it is -1, KeepRoom does nothing.
  int last_heading_ = -1;
};

// Makes a LinkLabel that looks like a link: underlined text, painted blue through the WindowText
// role of the palette. The name becomes the label's object name.
LinkLabel* JumpLabel(const char* name, const QString& caption, QWidget* parent) {
  auto* label = new LinkLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::blue);
  label->setPalette(palette);
  return label;
}

}  // namespace

HelpPage::HelpPage(QWidget* page) : QWidget(page) {
  setObjectName(QStringLiteral("HelpPage"));
  auto* text = new HelpText(this);
  // RichEdit2 sees the HelpText only as a QTextEdit; the local pointer `text` keeps the derived
  // type for the SetLastHeading call below.
  RichEdit2 = text;
  RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
  RichEdit2->setReadOnly(true);
  // A caret the keys move, as in any read-only document; the jumps place it.
  RichEdit2->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  RichEdit2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // FillText must run first: it fills headings_, which both the last heading's padding and the
  // label captions read.
  FillText();
  text->SetLastHeading(headings_.empty() ? -1 : headings_.back());

  // The labels carry the headings' own words.
  auto caption = [this](int section) {
    // The text needs at least three "## " headings, because HeadingPosition checks the index with
    // vector::at, which throws std::out_of_range.
    return RichEdit2->document()->findBlock(HeadingPosition(section)).text().trimmed();
  };
  Label12 = JumpLabel("Label12", caption(0), this);
  Label13 = JumpLabel("Label13", caption(1), this);
  Label15 = JumpLabel("Label15", caption(2), this);
  // Stays hidden, with the caption "SelStart" until it is clicked.
  Label14 = new LinkLabel(QStringLiteral("SelStart"), this);
  Label14->setObjectName(QStringLiteral("Label14"));
  Label14->hide();
  connect(Label12, &LinkLabel::clicked, this, &HelpPage::Label12Click);
  connect(Label13, &LinkLabel::clicked, this, &HelpPage::Label13Click);
  connect(Label15, &LinkLabel::clicked, this, &HelpPage::Label15Click);
  connect(Label14, &LinkLabel::clicked, this, &HelpPage::Label14Click);

  // The labels sit in one row above the text, held to the left by the stretch; the text gets
  // stretch factor 1 and so takes all the spare height.
  auto* links = new QHBoxLayout;
  links->setSpacing(24);
  links->addWidget(Label12);
  links->addWidget(Label13);
  links->addWidget(Label15);
  links->addWidget(Label14);
  links->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addLayout(links);
  layout->addWidget(RichEdit2, 1);
  // `page` gets a layout of its own with no margins and this widget alone in it, so the help page
  // covers the whole tab page.
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(this);
}

// Walks the markup line by line with a single cursor at the end of the document. The marker picks
// the character format. A table takes its whole run of "| " lines at once, and a run of "- " lines
// becomes one list.
void HelpPage::FillText() {
  QTextDocument* doc = RichEdit2->document();
  doc->clear();
  QTextCursor cursor(doc);
  // plain is the format of the cursor in the empty document; the bold and title formats are copies
  // of it.
  const QTextCharFormat plain = cursor.charFormat();
  QTextCharFormat bold = plain;
  bold.setFontWeight(QFont::Bold);
  QTextCharFormat title = bold;
  QFont larger = RichEdit2->font();
  // Makes the view's font a quarter larger in whichever unit it is set: 12 pixels become 15
  // pixels, and 10 points become 12.5 points.
  if (larger.pixelSize() > 0)
    larger.setPixelSize(larger.pixelSize() * 5 / 4);
  else
    larger.setPointSizeF(larger.pointSizeF() * 1.25);
  title.setFont(larger, QTextCharFormat::FontPropertiesSpecifiedOnly);
  // Bold is set after setFont, so no weight carried by the copied font can override it.
  title.setFontWeight(QFont::Bold);
  QTextTableFormat table_format;
  table_format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
  table_format.setCellPadding(1);
  table_format.setCellSpacing(0);
  table_format.setLeftMargin(16);
  QTextListFormat list_format;
  list_format.setStyle(QTextListFormat::ListDisc);
  list_format.setIndent(1);

  const QStringList lines = QString::fromUtf8(kHelpText).split(QLatin1Char('\n'));
  // The document begins with an empty block, and a table leaves one after itself: the next line
  // goes there instead of into a block of its own.
  bool block_free = true;
  auto new_block = [&]() {
    // A new block is made only when the current one is already used. It gets plain block and
    // character formats, so a heading's bold does not carry over to the next line.
    if (!block_free) cursor.insertBlock(QTextBlockFormat(), plain);
    block_free = false;
  };
  QTextList* list = nullptr;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    // Any line other than a list item ends the current list, so the next "- " line starts a new
    // list, even after a blank line.
    if (!line.startsWith(QLatin1String("- "))) list = nullptr;
    if (line.startsWith(QLatin1String("## "))) {
      new_block();
      // The position is taken before the text goes in, so it points at the heading's first
      // character. This is also the block from which the label captions read the heading's words.
      headings_.push_back(cursor.position());
      cursor.insertText(line.mid(3), bold);
    } else if (line.startsWith(QLatin1String("# "))) {
      new_block();
      cursor.insertText(line.mid(2), title);
    } else if (line.startsWith(QLatin1String("| "))) {
      // The rows that follow one another make one table.
      std::vector<QStringList> rows;
      // Takes the whole run of "| " lines; --i then steps back from the first line after the run,
      // so that the outer ++i lands on it. mid(1) drops the leading bar and split cuts at the
      // bars: "| a | b" gives " a " and " b".
      for (; i < lines.size() && lines[i].startsWith(QLatin1String("| ")); ++i)
        rows.push_back(lines[i].mid(1).split(QLatin1Char('|')));
      --i;
      int columns = 0;
      // The widest row sets the column count; shorter rows leave their right-hand cells empty.
      // Each row has at least one cell, so there is always at least one column.
      for (const QStringList& row : rows) columns = std::max(columns, int(row.size()));
      // The words at the left take what they need; the explanation gets the rest of the line.
      QList<QTextLength> widths;
      // Every column but the last gets a fixed percentage: with two columns the first gets 16%;
      // with three, 17% then 13%; each further middle column adds another 13%. The last column
      // takes what remains; a one-column table has only that variable column.
      for (int c = 0; c + 1 < columns; ++c)
        widths << QTextLength(QTextLength::PercentageLength, columns == 2 ? 16 : c == 0 ? 17 : 13);
      widths << QTextLength(QTextLength::VariableLength, 0);
      // table_format is shared by all the tables, so the width constraints are set again for each
      // one.
      table_format.setColumnWidthConstraints(widths);
      new_block();
      // insertTable leaves the outer cursor inside the new table's first cell.
      QTextTable* table = cursor.insertTable(int(rows.size()), columns, table_format);
      // Each cell is filled through its own cursor. The first column is bold, and every cell gets
      // three trailing blanks to keep space between the columns.
      for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c)
          table->cellAt(r, c).firstCursorPosition().insertText(
              rows[r][c].trimmed() + QLatin1String("   "), c == 0 ? bold : plain);
      // Takes the cursor out of the table; without this, the next line would be written into the
      // first cell.
      cursor.movePosition(QTextCursor::End);
      block_free = true;
    } else if (line.startsWith(QLatin1String("- "))) {
      new_block();
      cursor.insertText(line.mid(2), plain);
      // The first item of a run makes the list out of its own block; later items join that list,
      // so the run shares one bullet style and indent.
      if (list)
        list->add(cursor.block());
      else
        list = cursor.createList(list_format);
    } else {
      // An empty line also ends up here and makes an empty block, which is the gap the markup
      // calls for.
      new_block();
      cursor.insertText(line, plain);
    }
  }
  // The caret goes back to the start, so the view opens on the top of the text.
  cursor.setPosition(0);
  RichEdit2->setTextCursor(cursor);
}

int HelpPage::HeadingPosition(int section) const {
  return headings_.at(static_cast<std::size_t>(section));
}

// ensureCursorVisible scrolls only as far as it must. From the end of the text, the view therefore
// scrolls up just until the heading appears, which puts the heading at the top. The padding
// HelpText keeps below the last heading lets this work for the last heading too.
void HelpPage::JumpTo(int section) {
  QTextCursor cursor(RichEdit2->document());
  cursor.movePosition(QTextCursor::End);
  RichEdit2->setTextCursor(cursor);
  RichEdit2->ensureCursorVisible();
  cursor.setPosition(HeadingPosition(section));
  RichEdit2->setTextCursor(cursor);
  RichEdit2->ensureCursorVisible();
}

void HelpPage::Label12Click() {
  JumpTo(0);
}
void HelpPage::Label13Click() {
  JumpTo(1);
}
void HelpPage::Label15Click() {
  JumpTo(2);
}

void HelpPage::Label14Click() {
  // Shows the caret's position as a number, the same kind of value that HeadingPosition returns.
  Label14->setText(QString::number(RichEdit2->textCursor().position()));
}

}  // namespace abonix
