// UTF-8 pages in the main window: titles, links and the header shown as UTF-8, typing written
// as UTF-8, and the undo history of each page its own.
#include "appfixture.h"

namespace {

class TUtf8Pages : public TAppTest {
 protected:
  void SetUp() override {
    drive.Write("WEB\\A.HTM",
                "<HTML><HEAD><META CHARSET=\"UTF-8\"><TITLE>Caf\xC3\xA9</TITLE></HEAD>\r\n"
                "<BODY><A HREF=\"men\xC3\xBC.htm\">x</A></BODY></HTML>\r\n");
    drive.Write("WEB\\B.HTM", Page("Caf\xE9", "<P>B</P>"));  // the same word in Windows-1252
    WriteSettings(kSite);
    Start();
    Activate();
  }

  void Type(const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(form->Memo1, &press);
  }
};

}  // namespace

TEST_F(TUtf8Pages, TitlesLinksAndHeaderShowTheirCharacters) {
  const QString cafe = QString::fromUtf8("Caf\u00E9");
  EXPECT_EQ(form->PageListBox->DisplayText(1), cafe);
  EXPECT_EQ(form->PageListBox->DisplayText(2), cafe);
  // The entries still name their pages by their bytes.
  EXPECT_EQ(PageTitles()[1], "Caf\xC3\xA9");
  EXPECT_EQ(PageTitles()[2], "Caf\xE9");
  ClickEntry(*form->PageListBox, 1);
  EXPECT_EQ(CurrentTitle(), "Caf\xC3\xA9");
  EXPECT_EQ(form->Header1->model()->headerData(1, Qt::Horizontal).toString(), cafe);
  ASSERT_EQ(form->LinkBox->Count(), 1);
  EXPECT_EQ(form->LinkBox->DisplayText(0), QString::fromUtf8("men\u00FC.htm"));
  // A page change through the page list keeps finding the page by its title.
  ClickEntry(*form->PageListBox, 2);
  EXPECT_EQ(CurrentTitle(), "Caf\xE9");
  ClickEntry(*form->PageListBox, 1);
  EXPECT_EQ(CurrentTitle(), "Caf\xC3\xA9");
}

TEST_F(TUtf8Pages, TypedCharactersAreWrittenInThePagesCharacterSet) {
  for (const int row : {1, 2}) {
    ClickEntry(*form->PageListBox, row);
    form->Memo1->SetSelStart(0);
    Type(QString::fromUtf8("\u00E9"));
  }
  ClickEntry(*form->PageListBox, 0);  // writes the page left
  EXPECT_EQ(drive.Read("WEB\\A.HTM").substr(0, 3), "\xC3\xA9<");
  EXPECT_EQ(drive.Read("WEB\\B.HTM").substr(0, 2), "\xE9<");
}

// Each page's history comes back with it, in its own character set, and never reaches
// another page's text.
TEST_F(TUtf8Pages, EachPageKeepsItsOwnUndoHistory) {
  const std::string a = drive.Read("WEB\\A.HTM");
  const std::string b = drive.Read("WEB\\B.HTM");
  ClickEntry(*form->PageListBox, 1);
  Type(QString::fromUtf8("\u00E9t\u00E9 "));
  ClickEntry(*form->PageListBox, 2);
  QTest::keyClick(form->Memo1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->Memo1->GetText(), b);
  ClickEntry(*form->PageListBox, 1);
  ASSERT_EQ(form->Memo1->GetText(), "\xC3\xA9t\xC3\xA9 " + a);
  QTest::keyClick(form->Memo1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->Memo1->GetText(), a);
  QTest::keyClick(form->Memo1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->Memo1->GetText(), a);
  ClickEntry(*form->PageListBox, 2);  // the undone text is what the page's file gets
  EXPECT_EQ(drive.Read("WEB\\A.HTM"), a);
}
