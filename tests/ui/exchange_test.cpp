// Export, import and printing through the main window: the dialogs on the way (the export
// choices, the CSV preview and its mapping), a file dropped on the window, and the PDF a print
// writes. Offscreen, on a small sample city whose My.Phn holds 40 records.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QtTest>

#include "program_fixture.h"
#include "support/temp_dir.h"
#include "text/cp1251.h"
#include "ui/exchange_commands.h"
#include "ui/main_window.h"

using namespace abonix;
using abonix::test::GridRowsOf;

namespace {

// Runs answer on the modal dialog called name once it is up (the next event loop's turn).
void WhenModal(const char* name, std::function<void(QWidget&)> answer, bool* answered) {
  QTimer::singleShot(0, [name, answer, answered] {
    QWidget* modal = QApplication::activeModalWidget();
    QVERIFY(modal);
    QCOMPARE(modal->objectName(), QString::fromLatin1(name));
    answer(*modal);
    *answered = true;
  });
}

int PdfPages(const std::string& bytes) {
  int pages = 0;
  for (std::size_t at = 0; (at = bytes.find("/Type /Page", at)) != std::string::npos; ++at)
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
  return pages;
}

}  // namespace

class ExchangeTest : public QObject, private test::ProgramFixture {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    MakeFolder(300);
    StartProgram();
    messenger_->messages.clear();
  }
  void cleanup() { CleanUp(); }

  // The choices of the export dialog, then the file dialog's name: the file holds the section's
  // rows as chosen.
  void exportsTheSectionThroughItsDialogs() {
    OpenMyPhn();
    const int rows = static_cast<int>(GridRowsOf(*window_).size());
    const std::string path = dir_->File("out.csv");
    bool chose = false, named = false;
    WhenModal(
        "FExport",
        [&](QWidget& dialog) {
          auto* format = dialog.findChild<QComboBox*>(QStringLiteral("ComboBoxFormat"));
          auto* separator = dialog.findChild<QComboBox*>(QStringLiteral("ComboBoxSeparator"));
          // vCard has no separator; CSV has.
          format->setCurrentIndex(2);
          QVERIFY(!separator->isEnabled());
          format->setCurrentIndex(0);
          QVERIFY(separator->isEnabled());
          separator->setCurrentIndex(1);
          WhenModal(
              "ExportDialog1",
              [&](QWidget& files) {
                static_cast<QFileDialog&>(files).selectFile(QString::fromStdString(path));
                static_cast<QDialog&>(files).accept();
              },
              &named);
          dialog.findChild<QPushButton*>(QStringLiteral("ButtonExport"))->click();
        },
        &chose);
    Action("NExport")->trigger();
    QVERIFY(chose && named);
    const std::string csv = test::TempDir::Read(path);
    QVERIFY(
        csv.starts_with("\xEF\xBB\xBF"
                        "Абонент,Улица,Дом,Квартира,Телефон,День рождения,Примечание\r\n"));
    QCOMPARE(static_cast<int>(std::count(csv.begin(), csv.end(), '\n')), rows + 1);
    QVERIFY(messenger_->messages.empty());
  }

  // The preview shows the first lines with each column's field; a column set to "не
  // импортировать" stays out, and "&Отмена" imports nothing.
  void csvImportIsPreviewedBeforeAnythingIsWritten_data() {
    QTest::addColumn<bool>("import");
    QTest::newRow("import") << true;
    QTest::newRow("cancel") << false;
  }
  void csvImportIsPreviewedBeforeAnythingIsWritten() {
    QFETCH(bool, import);
    OpenMyPhn();
    const auto before = GridRowsOf(*window_);
    const std::string path =
        dir_->Write("in.csv", "Абонент;Телефон;Примечание\r\nСидоров;625892;друг\r\nКозлов;;\r\n");
    bool answered = false;
    WhenModal(
        "FImportPreview",
        [&](QWidget& dialog) {
          auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("TablePreview"));
          QCOMPARE(table->rowCount(), 3);  // the fields, then the two lines
          QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Сидоров"));
          auto* remark = dialog.findChild<QComboBox*>(QStringLiteral("ComboBoxField3"));
          QCOMPARE(remark->currentText(), QStringLiteral("Примечание"));
          remark->setCurrentIndex(0);
          dialog
              .findChild<QPushButton*>(import ? QStringLiteral("ButtonImport")
                                              : QStringLiteral("ButtonCancel"))
              ->click();
        },
        &answered);
    window_->Exchange()->ImportFrom(QString::fromStdString(path));
    QVERIFY(answered);
    auto expected = before;
    if (import) {
      const int n = static_cast<int>(before.size());
      expected.push_back({std::to_string(n + 1), "Сидоров", "", "", "", "62-58-92", "", ""});
      expected.push_back({std::to_string(n + 2), "Козлов", "", "", "", "", "", ""});
    }
    QCOMPARE(GridRowsOf(*window_), expected);
    QCOMPARE(NoteModified(), import);
  }

  // A vCard file dropped on the grid of the directory view becomes a new section, written and
  // opened.
  void droppedCardsBecomeANewSection() {
    const std::string path = dir_->Write(
        "Друзья.vcf",
        "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D0=9F=D0=B5="
        "D1=82=D1=80=D0=BE=D0=B2;=D0=98=D0=B2=D0=B0=D0=BD\r\nTEL;CELL:+7 (8312) 62-58-92\r\n"
        "END:VCARD\r\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_->Grid()->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_->Grid()->viewport(), &drop);
    QTRY_COMPARE(View(), GridView::kSection);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Блокнот - Друзья"));
    const auto rows = GridRowsOf(*window_);
    QCOMPARE(rows.size(), std::size_t(1));
    QCOMPARE(rows[0][1], std::string("Петров Иван"));
    QCOMPARE(rows[0][5], std::string("+7 (8312) 62-58-92"));
    QVERIFY(test::TempDir::Read(dir_->File("Друзья.Phn")).size() == 256 + 128);
    QVERIFY(!NoteModified());

    // Any other file is not taken.
    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir_->File("My.Phn")))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_->Grid()->viewport(), &refused);
    QVERIFY(!refused.isAccepted());
  }

  // A thousand found rows print as pages of the grid's columns, each with its number; the
  // preview comes up and Esc closes it.
  void printsTheResultsPageByPage() {
    Action("Button1")->trigger();  // an empty panel finds everything, up to the cap
    QTRY_VERIFY(!Work().SearchRunning());
    const int rows = static_cast<int>(GridRowsOf(*window_).size());
    QVERIFY(rows > 500);
    const QString pdf = QString::fromStdString(dir_->File("list.pdf"));
    QVERIFY(window_->Exchange()->PrintPdf(pdf));
    const std::string bytes = test::TempDir::Read(dir_->File("list.pdf"));
    QVERIFY(bytes.starts_with("%PDF"));
    const int pages = PdfPages(bytes);
    // An A4 or letter page holds some 50 to 80 lines of 9 points.
    QVERIFY2(pages >= rows / 90 && pages <= rows / 40, std::to_string(pages).c_str());
    QVERIFY(!window_->Exchange()->PrintPdf(
        QString::fromStdString(dir_->File("no/such/folder/list.pdf"))));

    bool shown = false;
    WhenModal(
        "FPrintPreview",
        [&](QWidget& preview) {
          QVERIFY(preview.isVisible());
          QTest::keyClick(&preview, Qt::Key_Escape);
        },
        &shown);
    Action("NPrint")->trigger();
    QVERIFY(shown);
  }

 private:
  void OpenMyPhn() {
    Action("N9")->trigger();
    const auto rows = GridRowsOf(*window_);
    for (std::size_t r = 0; r < rows.size(); ++r)
      if (rows[r][2] == "My.Phn") ChooseSection(static_cast<int>(r) + 1);
    QCOMPARE(View(), GridView::kSection);
  }
};

QTEST_MAIN(ExchangeTest)
#include "exchange_test.moc"
