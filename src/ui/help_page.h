#pragma once
// The options window's help page: the help text, read-only, and the labels that jump to its
// sections. Where each section begins is taken from the text as it is laid out, so that the jumps
// follow any change of wording.

#include <QWidget>
#include <vector>

class QLabel;
class QTextEdit;

namespace abonix {

class LinkLabel;

class HelpPage : public QWidget {
  Q_OBJECT
 public:
  // Fills `page` (the tab's page) with the labels and the text.
  explicit HelpPage(QWidget* page);

  // The jump labels: the heading of their section comes to the top of the text.
  void Label12Click();  // "1. Поиск"
  void Label13Click();  // "2. Формат баз данных"
  void Label15Click();  // "3. Горячие клавиши"
  // The hidden "SelStart" label: shows the caret position as its caption (finding positions).
  void Label14Click();

  // Where the heading line of section i (from 0) begins in the text.
  int HeadingPosition(int section) const;
  int SectionCount() const { return static_cast<int>(headings_.size()); }

  QTextEdit* RichEdit2 = nullptr;
  LinkLabel* Label12 = nullptr;
  LinkLabel* Label13 = nullptr;
  LinkLabel* Label15 = nullptr;
  LinkLabel* Label14 = nullptr;

 private:
  void FillText();
  // Puts the caret past the end and then on the heading, so that the view scrolls it to the top.
  void JumpTo(int section);

  std::vector<int> headings_;
};

}  // namespace abonix
