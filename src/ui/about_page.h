#pragma once
// The options window's about page: the product's title, name and version beside its picture, and
// the link to its web page, which the desktop's browser opens.

#include <QUrl>
#include <QWidget>

class QLabel;

namespace abonix {

class LinkLabel;

class AboutPage : public QWidget {
  Q_OBJECT
 public:
  // Fills `page` (the tab's page).
  explicit AboutPage(QWidget* page);

  // The program's web page.
  static QUrl WebAddress();

  // Sets the texts and places the labels: each centred on the room right of the picture, the
  // pressed twin of the link one pixel right of and below it.
  void FormCreate();

  // The link: pressing shows its pressed twin; releasing shows the link again and opens the page.
  void Label6MouseDown();
  void Label6MouseUp();
  // The picture opens the page too.
  void Image1Click();

  LinkLabel* Image1 = nullptr;
  QLabel* Label2 = nullptr;  // product title
  QLabel* Label3 = nullptr;  // product name and version
  LinkLabel* Label6 = nullptr;
  LinkLabel* Label7 = nullptr;  // Label6 pressed: grey, hidden

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceLabels();
};

}  // namespace abonix
