// Test page and Test project through the real window, with scripts as the web browser.
#include <cstdio>

#include "tests/publish/outsidefixture.h"

namespace {

// A browser that writes down its arguments and the bytes of the file it was given, then runs
// until the file stop appears beside it (or its folder goes), as a browser window stays open.
const char* kBrowser =
    "d=$(dirname \"$0\")\nprintf '%s\\n' \"$#\" \"$@\" > \"$d/args.tmp\"\n"
    "cat \"$1\" > \"$d/seen.txt\"\nmv \"$d/args.tmp\" \"$d/args.txt\"\n"
    "while [ -d \"$d\" ] && [ ! -e \"$d/stop\" ]; do sleep 0.05; done\n";

class TTestPage : public TOutsideTest {
 protected:
  // The arguments the browser got, once it has them; "" after 5 s.
  std::string BrowserArgs() {
    if (!QTest::qWaitFor([&] { return drive.Exists("BIN\\args.txt"); }, 5000)) return "";
    return drive.Read("BIN\\args.txt");
  }
  // Ends the browser and waits until its launcher sees it gone.
  void CloseBrowser(TExecute& viewer) {
    drive.Write("BIN\\stop", "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.ActivateRunning(); }, 5000));
    std::remove(drive.Host("BIN\\stop").c_str());
    std::remove(drive.Host("BIN\\args.txt").c_str());
  }
  std::string Arg(const char* rel) const { return "1\n" + drive.Host(rel).string() + "\n"; }
};

}  // namespace

// Without a browser: message 20007 and nothing written; the project test asks for pages first.
TEST_F(TTestPage, MissingBrowserOrPagesStopBeforeAnythingIsWritten) {
  StartWith("", "D:\\BIN\\NONE");
  const std::string before = drive.Read("WEB\\INDEX.HTM");
  TypeAtEnd("x");
  form->TestBtn->click();
  form->z_pro_test->trigger();
  EXPECT_EQ(
      Script().Messages(),
      (std::vector<std::string>{"No web browser defined or invalid; Select Options/Programs\r\n",
                                "No web browser defined or invalid; Select Options/Programs\r\n"}));
  EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), before);
  EXPECT_TRUE(form->Memo1->GetModified());

  Script().Reset();
  form->z_pro_new->trigger();
  ASSERT_TRUE(Script().asked.empty());
  form->SpeedButton23->click();
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"Load a project or select Page/New or Page/Add\r\n"});
}

// The selected page goes to the browser as one host path, with the typed change already in its
// file; a second test while that browser runs hands nothing over; after it closed, a new one
// starts. The project test shows the home page whichever page is selected.
TEST_F(TTestPage, BrowserGetsTheSelectedPageOnceWhileItRuns) {
  StartWith("", Stub("BIN\\BROWSER", kBrowser));
  // The focus is checked below: without waiting for the window to be active, that check would
  // depend on whether an event loop ran before the browser was quick enough to answer.
  Activate();
  TypeAtEnd("<P>typed</P>");
  form->z_page_test->trigger();
  EXPECT_EQ(BrowserArgs(), Arg("WEB/INDEX.HTM"));
  EXPECT_EQ(drive.Read("BIN\\seen.txt"), Pane());
  EXPECT_NE(Pane().find("<P>typed</P>"), std::string::npos);
  EXPECT_EQ(QApplication::focusWidget(), form->Memo1);

  ClickEntry(*form->PageListBox, 1);
  std::remove(drive.Host("BIN\\args.txt").c_str());
  form->TestBtn->click();
  QTest::qWait(300);
  EXPECT_FALSE(drive.Exists("BIN\\args.txt"));
  CloseBrowser(*Global->PageViewer);

  form->TestBtn->click();
  EXPECT_EQ(BrowserArgs(), Arg("WEB/A.HTM"));
  CloseBrowser(*Global->PageViewer);

  form->z_pro_test->trigger();
  EXPECT_EQ(BrowserArgs(), Arg("WEB/INDEX.HTM"));
  CloseBrowser(*Global->ProjectViewer);
  EXPECT_TRUE(Script().asked.empty());
}

// With no page selected the page test does nothing visible.
TEST_F(TTestPage, NoSelectionEndsThePageTestSilently) {
  StartWith("", Stub("BIN\\BROWSER", kBrowser));
  form->PageListBox->SetItemIndex(-1);
  form->TestBtn->click();
  QTest::qWait(200);
  EXPECT_FALSE(drive.Exists("BIN\\args.txt"));
  EXPECT_TRUE(Script().asked.empty());
}

// A page that cannot be written stops the test: the browser would show the old file.
TEST_F(TTestPage, FailedWriteBackStartsNoBrowser) {
  drive.Write("WEB\\SUB\\P.HTM", Page("P", "<P>p</P>"));
  drive.Write("WEB\\SITE.ZPJ", ProjectFile(1, {"SUB\\P.HTM"}));
  StartWith("", Stub("BIN\\BROWSER", kBrowser));
  ASSERT_EQ(PageTitles(), std::vector<std::string>{"P"});
  // A file where the folder was: no write succeeds, not even root's.
  std::filesystem::remove_all(drive.Host("WEB\\SUB"));
  drive.Write("WEB\\SUB", "");
  TypeAtEnd("x");
  form->TestBtn->click();
  form->z_pro_test->trigger();
  QTest::qWait(200);
  EXPECT_FALSE(drive.Exists("BIN\\args.txt"));
  ASSERT_EQ(Script().Messages().size(), 2u);
  EXPECT_EQ(Script().Messages()[0].rfind("Could not save page:\r\n", 0), 0u);
  EXPECT_TRUE(form->Memo1->GetModified());
}
