// The link report window of the main window: opened by the menu item and the toolbar button,
// rows by page, a row showing its link in the editor pane, and the rows following the pages.
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

#include "app/LinkReport.h"
#include "appfixture.h"
#include "platform/ui/memo.h"

namespace {

class TLinkReport : public TAppTest {
 protected:
  // "page: line link problem" for each row, in the order shown.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    const QTreeWidget& tree = *form->LinkReport().RowTree;
    for (int g = 0; g < tree.topLevelItemCount(); ++g) {
      const QTreeWidgetItem* group = tree.topLevelItem(g);
      for (int r = 0; r < group->childCount(); ++r) {
        const QTreeWidgetItem* row = group->child(r);
        out.push_back(ToAnsi(group->text(0)) + ": " + ToAnsi(row->text(0)) + " " +
                      ToAnsi(row->text(1)) + " " + ToAnsi(row->text(2)));
      }
    }
    return out;
  }

  QTreeWidgetItem* RowOf(const std::string& link) const {
    const QTreeWidget& tree = *form->LinkReport().RowTree;
    for (int g = 0; g < tree.topLevelItemCount(); ++g)
      for (int r = 0; r < tree.topLevelItem(g)->childCount(); ++r)
        if (ToAnsi(tree.topLevelItem(g)->child(r)->text(1)) == link)
          return tree.topLevelItem(g)->child(r);
    return nullptr;
  }

  void DoubleClick(QTreeWidgetItem* item) const {
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form->LinkReport()));
    QTreeWidget& tree = *form->LinkReport().RowTree;
    tree.scrollToItem(item);
    const QPoint at = tree.visualItemRect(item).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);  // a double click's first press
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
  }
};

TEST_F(TLinkReport, MenuItemAndButtonOpenTheReportOfEveryPage) {
  drive.Write("WEB\\A.HTM", Page("Page A", "<IMG SRC='pics/none.gif'>"));
  WriteSettings(kSite);
  Start();
  form->z_pro_checklinks->trigger();
  ASSERT_NE(form->LinkReport.Made(), nullptr);
  EXPECT_TRUE(form->LinkReport().isVisible());
  EXPECT_EQ(ToAnsi(form->LinkReport().windowTitle()), "Link report");
  const std::string home = "Home  (D:\\WEB\\INDEX.HTM): ";
  const std::string case_ = " case differs from the file on disk (";
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        home + "3 a.htm" + case_ + "A.HTM)",
                        home + "4 b.htm" + case_ + "B.HTM)",
                        home + "5 a.htm" + case_ + "A.HTM)",
                        home + "7 gone.htm missing file",
                        "Page A  (D:\\WEB\\A.HTM): 3 pics/none.gif missing file",
                    }));
  EXPECT_EQ(ToAnsi(form->LinkReport().SummaryLbl->text()), "5 problems in 2 pages of 3:");

  form->LinkReport().close();
  QTest::mouseClick(form->CheckLinksBtn, Qt::LeftButton);
  EXPECT_TRUE(form->LinkReport().isVisible());

  // The groups follow the project's order, the home page first.
  Project->GoToPage("Page A");
  Project->SetHomePage();
  form->LinkReport().Refresh(Project);
  EXPECT_EQ(Rows().front(), "Page A  (D:\\WEB\\A.HTM): 3 pics/none.gif missing file");
}

// File names are the host's UTF-8: the report's groups show them so, not as Windows-1252.
TEST_F(TLinkReport, FileNamesShowTheirLetters) {
  drive.Write("WEB\\caf\xc3\xa9.htm", Page("Cafe", "<IMG SRC='none.gif'>"));
  drive.Write("WEB\\SITE.ZPJ", ProjectFile(1, {"caf\xc3\xa9.htm"}));
  WriteSettings(kSite);
  Start();
  form->z_pro_checklinks->trigger();
  const QTreeWidget& tree = *form->LinkReport().RowTree;
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Cafe  (D:\\WEB\\caf\u00e9.htm)"));
}

TEST_F(TLinkReport, ARowShowsItsPageAndSelectsTheLink) {
  drive.Write("WEB\\A.HTM", Page("Page A", "<P>x</P>\r\n<IMG SRC='pics/none.gif'>"));
  WriteSettings(kSite);
  Start();
  form->z_pro_checklinks->trigger();
  DoubleClick(RowOf("pics/none.gif"));
  EXPECT_EQ(CurrentTitle(), "Page A");
  EXPECT_EQ(form->PageListBox->Text(form->PageListBox->ItemIndex()), "Page A");
  EXPECT_EQ(form->Memo1->GetSelText(), "pics/none.gif");
  const std::string text = form->Memo1->GetText();
  EXPECT_EQ(form->Memo1->GetSelStart(), text.find("pics/none.gif"));

  DoubleClick(RowOf("gone.htm"));
  EXPECT_EQ(CurrentTitle(), "Home");
  EXPECT_EQ(form->Memo1->GetSelText(), "gone.htm");
}

// What pages outside the project leave behind (B.HTM, linked from the home page, and C.HTM,
// from B.HTM) and a stylesheet's references come after the pages, each file its own group in
// the order the site reaches it; their rows cannot be shown in the editor pane.
TEST_F(TLinkReport, StylesheetsAndPagesOutsideTheProjectHaveGroupsOfTheirOwn) {
  drive.Write("WEB\\A.HTM", Page("Page A", "<LINK REL=stylesheet HREF=\"css/a.css\">"));
  drive.Write("WEB\\CSS\\A.CSS", "\r\nbody { background: url(gone.gif) }");
  drive.Write("WEB\\B.HTM", Page("Page B", "<A HREF=\"more/c.htm\">c</A>"));
  drive.Write("WEB\\MORE\\C.HTM", "<IMG SRC=\"c.gif\">");
  drive.Write("WEB\\MORE\\C.GIF", "gif");
  drive.Write("WEB\\SITE.ZPJ", ProjectFile(1, {"INDEX.HTM", "A.HTM"}));
  WriteSettings(kSite);
  Start();
  form->z_pro_checklinks->trigger();
  const std::vector<std::string> rows = Rows();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(rows.end() - 3, rows.end()),
            (std::vector<std::string>{
                "D:\\WEB\\B.HTM  (linked but not in the project): 3 more/c.htm linked but not in "
                "the project: not published",
                "D:\\WEB\\CSS\\A.CSS  (stylesheet): 2 gone.gif missing file",
                "D:\\WEB\\MORE\\C.HTM  (linked but not in the project): 1 c.gif linked but not "
                "in the project: not published"}));
  EXPECT_TRUE(ToAnsi(form->LinkReport().SummaryLbl->text()).ends_with(" and 3 other files:"))
      << ToAnsi(form->LinkReport().SummaryLbl->text());
  const std::string title = CurrentTitle();
  DoubleClick(RowOf("c.gif"));
  EXPECT_EQ(CurrentTitle(), title);
}

// A link command takes the editor's text into the page; the report follows without being asked.
TEST_F(TLinkReport, FollowsThePagesAsTheyChange) {
  WriteSettings(kSite);
  Start();
  form->z_pro_checklinks->trigger();
  ASSERT_NE(RowOf("gone.htm"), nullptr);
  form->Memo1->SetText("<A HREF=\"A.HTM\">fixed</A> <A HREF=\"#nowhere\">");
  Project->SyncCurrentPage();
  ASSERT_TRUE(QTest::qWaitFor([&] { return RowOf("gone.htm") == nullptr; }));
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"Home  (D:\\WEB\\INDEX.HTM): 1 #nowhere missing anchor"}));

  form->z_pro_newClick();  // a fresh project has no pages
  ASSERT_TRUE(QTest::qWaitFor([&] { return Rows().empty(); }));
  EXPECT_EQ(ToAnsi(form->LinkReport().SummaryLbl->text()), "No broken links in 0 pages");
}

}  // namespace
