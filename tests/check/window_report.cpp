// The link report window's Markup choice and "Check outside addresses" button, on the real main
// window with the real widgets, against a web server of the test's own on 127.0.0.1.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "app/LinkReport.h"
#include "tests/app/appfixture.h"
#include "tests/check/webserver.h"

namespace {

using namespace checkservers;

class TReportChecks : public TAppTest {
 protected:
  static void SetUpTestSuite() { NoProxies(); }

  // The site of TAppTest, with a home page that names no outside address: the tests ask only
  // their own servers.
  TLinkReportForm& Open() {
    drive.Write("WEB\\INDEX.HTM",
                Page("Home", "<A HREF=\"a.htm\">a</A>\r\n<A HREF=\"gone.htm\">x</A>"));
    WriteSettings(kSite);
    Start();
    form->z_pro_checklinks->trigger();
    TLinkReportForm& report = form->LinkReport();
    report.KeepFile = drive.Host("answers.txt").string();
    return report;
  }

  // "page title: line | link | problem" of each row, in the order shown.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    const QTreeWidget& tree = *form->LinkReport().RowTree;
    for (int g = 0; g < tree.topLevelItemCount(); ++g) {
      const QTreeWidgetItem* group = tree.topLevelItem(g);
      const std::string title =
          ToAnsi(group->text(0)).substr(0, ToAnsi(group->text(0)).find("  ("));
      for (int r = 0; r < group->childCount(); ++r) {
        const QTreeWidgetItem* row = group->child(r);
        out.push_back(title + ": " + ToAnsi(row->text(0)) + " | " + ToAnsi(row->text(1)) + " | " +
                      ToAnsi(row->text(2)));
      }
    }
    return out;
  }

  QTreeWidgetItem* RowWith(const std::string& problem) const {
    const QTreeWidget& tree = *form->LinkReport().RowTree;
    for (int g = 0; g < tree.topLevelItemCount(); ++g)
      for (int r = 0; r < tree.topLevelItem(g)->childCount(); ++r)
        if (ToAnsi(tree.topLevelItem(g)->child(r)->text(2)).find(problem) != std::string::npos)
          return tree.topLevelItem(g)->child(r);
    return nullptr;
  }

  // Double-clicks the row of Problem once the window is on the screen and every refresh asked
  // for has been made.
  void DoubleClick(const std::string& problem) const {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form->LinkReport()));
    QCoreApplication::processEvents();
    QTreeWidgetItem* item = RowWith(problem);
    ASSERT_NE(item, nullptr) << problem;
    QTreeWidget& tree = *form->LinkReport().RowTree;
    tree.scrollToItem(item);
    const QPoint at = tree.visualItemRect(item).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
  }

  bool WaitForOutsideCheck() const {
    return QTest::qWaitFor(
        [&] { return form->LinkReport().OutsideLbl->text().contains(QStringLiteral("checked")); },
        10000);
  }
};

TEST_F(TReportChecks, MarkupChoiceListsTheMessagesOfEachPage) {
  drive.Write("WEB\\A.HTM", Page("Page A", "<P>x</P>\r\n<P><FOO>y</FOO></P>\r\n<DIV>open"));
  TLinkReportForm& report = Open();
  QComboBox& markup = *report.MarkupBox;
  EXPECT_EQ(markup.currentText().toStdString(), "Not checked");
  ASSERT_EQ(markup.count(), 3);
  const std::size_t linkRows = Rows().size();

  markup.setCurrentIndex(1);  // errors only
  std::vector<std::string> rows = Rows();
  EXPECT_EQ(rows.size(), linkRows + 1);
  EXPECT_NE(
      std::find(rows.begin(), rows.end(), "Page A: 4:4 | markup error | <foo> is not recognized!"),
      rows.end());

  markup.setCurrentIndex(2);  // and warnings: the unclosed DIV among them
  rows = Rows();
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Page A: 5:1 | markup warning | missing </div>"),
            rows.end());
  // Markup rows follow the page's link rows.
  const auto firstMarkup = std::find_if(rows.begin(), rows.end(), [](const std::string& r) {
    return r.starts_with("Home:") && r.find("| markup") != std::string::npos;
  });
  EXPECT_TRUE(std::none_of(firstMarkup, rows.end(), [](const std::string& r) {
    return r.starts_with("Home:") && r.find("| markup") == std::string::npos;
  }));

  // A row shows its place: the page, and the tag selected.
  DoubleClick("<foo> is not recognized!");
  EXPECT_EQ(CurrentTitle(), "Page A");
  EXPECT_EQ(form->Memo1->GetSelText(), "<FOO>");

  // The rows follow the page as it changes.
  form->Memo1->SetText(Page("Page A", "<P>fixed</P>"));
  Project->SyncCurrentPage();
  ASSERT_TRUE(QTest::qWaitFor([&] { return RowWith("<foo> is not recognized!") == nullptr; }));
  markup.setCurrentIndex(0);
  EXPECT_EQ(Rows().size(), linkRows);
}

// Dead and moved addresses stand among the links of every page that names them; the button
// then checks again, asking every address anew.
TEST_F(TReportChecks, OutsideAddressesButtonChecksAndChecksAgain) {
  TWebServer web;
  drive.Write("WEB\\A.HTM",
              Page("Page A", "<A HREF=\"" + web.Url("/ok.html") + "\">ok</A>\r\n" + "<A HREF=\"" +
                                 web.Url("/missing.html") +
                                 "\">x</A>\r\n<A HREF=\"gone.htm\">g</A>\r\n<IMG SRC=\"" +
                                 web.Url("/old") + "\">"));
  drive.Write("WEB\\B.HTM", Page("Page B", "<A HREF=\"" + web.Url("/missing.html") + "\">x</A>"));
  TLinkReportForm& report = Open();
  // An address typed into the shown page is checked too, as the editor has it.
  const std::string typed = web.Url("/missing.html?typed");
  form->Memo1->SetText(Page("Home", "<A HREF=\"" + typed + "\">t</A>"));
  EXPECT_EQ(report.OutsideBtn->text().toStdString(), "Check outside &addresses");
  EXPECT_TRUE(report.OutsideLbl->text().isEmpty());
  QTest::mouseClick(report.OutsideBtn, Qt::LeftButton);
  ASSERT_TRUE(WaitForOutsideCheck()) << report.OutsideLbl->text().toStdString();
  EXPECT_EQ(report.OutsideLbl->text().toStdString(),
            "4 outside addresses checked: 2 dead, 1 moved");
  const std::vector<std::string> rows = Rows();
  const std::string missing = web.Url("/missing.html");
  const std::vector<std::string> pageA = {
      "Page A: 4 | " + missing + " | HTTP 404 Not Found",
      "Page A: 5 | gone.htm | missing file",
      "Page A: 6 | " + web.Url("/old") + " | note: moved permanently (301) to " +
          web.Url("/ok.html"),
  };
  EXPECT_TRUE(std::search(rows.begin(), rows.end(), pageA.begin(), pageA.end()) != rows.end())
      << ::testing::PrintToString(rows);
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Page B: 3 | " + missing + " | HTTP 404 Not Found"),
            rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Home: 3 | " + typed + " | HTTP 404 Not Found"),
            rows.end());

  const auto heads = [&] {
    const std::vector<std::string> all = web.Requests();
    return std::count(all.begin(), all.end(), "HEAD /missing.html");
  };
  EXPECT_EQ(heads(), 1);
  EXPECT_EQ(report.OutsideBtn->text().toStdString(), "Check outside &addresses again");
  report.OutsideLbl->clear();
  QTest::mouseClick(report.OutsideBtn, Qt::LeftButton);
  ASSERT_TRUE(WaitForOutsideCheck());
  EXPECT_EQ(heads(), 2);
}

TEST_F(TReportChecks, StoppingTheCheckKeepsWhatItFound) {
  TSilentServer silent;
  drive.Write("WEB\\A.HTM", Page("Page A", "<A HREF=\"" + silent.Url("/slow") + "\">s</A>"));
  TLinkReportForm& report = Open();
  report.HttpOptions.timeout = std::chrono::seconds(60);
  QTest::mouseClick(report.OutsideBtn, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return silent.Taken() == 1; }));
  EXPECT_EQ(report.OutsideBtn->text().toStdString(), "S&top checking");
  QTest::mouseClick(report.OutsideBtn, Qt::LeftButton);
  ASSERT_TRUE(WaitForOutsideCheck()) << report.OutsideLbl->text().toStdString();
  EXPECT_TRUE(report.OutsideLbl->text().contains(QStringLiteral("stopped, 1 not checked")))
      << report.OutsideLbl->text().toStdString();
  // A stopped check is taken up again from the kept answers, not asked anew.
  EXPECT_EQ(report.OutsideBtn->text().toStdString(), "Check outside &addresses");
}

}  // namespace
