// The main window's preview, with an engine of the test's own in place of the browser: the View
// menu and the toolbar button, the page that follows the editor (typed text after the pause,
// another page at once, nothing saved), the caret, clicks and links that come back, and the
// settings that keep the pane's state.
#include <QMenuBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTextBlock>
#include <QToolButton>
#include <chrono>
#include <thread>

#include "preview/PreviewPane.h"
#include "tests/app/appfixture.h"

namespace {

// Stands in for the browser by recording what the preview pane tells it: pages, lines, outside
// access and requests to show nothing. The fixture installs a factory that makes it, the tests
// work the real main window and then read these records. For the other direction they call the
// functions in host, as a browser would on a click or a link. Evaluate never calls back, so
// nothing here may wait for a script's result.
class TFakeEngine final : public IPreviewEngine {
 public:
  TFakeEngine(QWidget* parent, const TPreviewHost& h) : view(new QWidget(parent)), host(h) {}
  QWidget* View() override { return view; }
  void ShowPage(const TPreviewText& page) override { pages.push_back(page); }
  void ShowNothing() override { ++nothing; }
  void ScrollToLine(int line) override { lines.push_back(line); }
  void SetOutsideAccess(bool allowed) override { outside.push_back(allowed); }
  void Evaluate(const std::string&, std::function<void(const std::string&)>) override {}

  // A child of the pane's widget, so Qt deletes it together with its parent.
  QWidget* view;
  // A copy, so the tests can call its functions long after the constructor has returned.
  TPreviewHost host;
  std::vector<TPreviewText> pages;
  std::vector<int> lines;
  std::vector<bool> outside;
  int nothing = 0;
};

// The engine made last, set by the factory and not owned here. It stays null until a pane asks for
// an engine, and each test starts by clearing it.
TFakeEngine* g_engine = nullptr;
int g_made = 0;

class TMainPreview : public TAppTest {
 protected:
  TMainPreview() {
    g_engine = nullptr;
    g_made = 0;
    // Set before any test starts the window, since a stored open preview asks for its engine
    // without a menu click.
    TPreviewPane::SetEngineFactory([](QWidget* parent, const TPreviewHost& host, std::string&) {
      ++g_made;
      return g_engine = new TFakeEngine(parent, host);
    });
  }
  ~TMainPreview() override {
    // The window goes first, while the factory it was built with is still in place; the base class
    // would otherwise destroy it only after this body.
    form.reset();
    TPreviewPane::SetEngineFactory(nullptr);
  }

  // Starts the window on the site with Preview as the settings' preview section.
  void StartOnSite(const std::string& preview = "") {
    // Without preview settings the section is left out altogether, so the keys are missing rather
    // than empty.
    WriteSettings(kSite, preview.empty() ? "" : "[Preview]\r\n" + preview);
    Start();
    QApplication::processEvents();
  }

  // The menu item toggles, so this expects a hidden pane; called on a visible one it would hide
  // it. A failed assertion leaves only this function, not the test that called it.
  void Open() {
    PreviewCmds().z_view_preview->trigger();
    ASSERT_TRUE(g_engine);
    QApplication::processEvents();
  }

  std::string Host(const char* rel) const { return drive.Host(rel).string(); }

  std::string Setting(const char* key) const {
    // The file is read anew on each call, so it shows what has been written by now; "?" means the
    // key is not there.
    TIniFile ini(kIni);
    return ini.ReadString("Preview", key, "?").str();
  }

  void Type(const char* text) {
    // The keys go in at the caret, so a test that needs them elsewhere moves it first.
    form->Memo1->setFocus();
    QTest::keyClicks(form->Memo1, QString::fromLatin1(text));
  }
};

TEST_F(TMainPreview, TheViewMenuFollowsPageAndItsButtonHasAPicture) {
  StartOnSite();
  QStringList menus;
  for (QAction* a : form->menuBar()->actions()) menus << a->text();
  // The whole list is compared, so a menu added, dropped or moved fails here.
  EXPECT_EQ(menus, QStringList({"&Project", "&Edit", "P&age", "&View", "&Options", "&Help"}));
  EXPECT_EQ(PreviewCmds().z_view_preview->text(), "&Preview");
  EXPECT_EQ(PreviewCmds().z_view_preview->shortcut(), QKeySequence(Qt::Key_F12));
  EXPECT_FALSE(PreviewCmds().PreviewBtn->icon().isNull());
  EXPECT_EQ(PreviewCmds().PreviewBtn->toolTip(), "Preview");
  EXPECT_FALSE(PreviewCmds().PreviewBtn->isChecked());
}

// Nothing of the preview exists before it is asked for; then one engine, for good.
TEST_F(TMainPreview, TheEngineIsMadeWhenThePaneIsFirstShown) {
  StartOnSite();
  EXPECT_FALSE(PreviewCmds().PreviewPane());
  EXPECT_EQ(g_made, 0);
  // Taken before the pane exists: the splitter must later fill exactly the place the editor had
  // alone.
  const QRect editor = form->Memo1->geometry();
  Open();
  EXPECT_TRUE(PreviewCmds().PreviewPane()->isVisible());
  EXPECT_TRUE(PreviewCmds().PreviewBtn->isChecked());
  EXPECT_EQ(PreviewCmds().PreviewSplitter()->geometry(), editor);
  ASSERT_EQ(g_engine->pages.size(), 1u);
  EXPECT_EQ(g_engine->pages[0].file, Host("WEB/INDEX.HTM"));
  EXPECT_EQ(g_engine->pages[0].text, drive.Read("WEB\\INDEX.HTM"));
  EXPECT_FALSE(g_engine->pages[0].utf8);

  PreviewCmds().PreviewBtn->click();  // hidden, kept
  EXPECT_FALSE(PreviewCmds().PreviewPane()->isVisible());
  EXPECT_FALSE(PreviewCmds().z_view_preview->isChecked());
  PreviewCmds().z_view_preview->trigger();
  EXPECT_EQ(g_made, 1);
  EXPECT_EQ(g_engine->pages.size(), 2u);  // shown again as it is now
}

TEST_F(TMainPreview, TypingIsShownAfterThePauseAndNothingIsSaved) {
  StartOnSite();
  Open();
  const std::string onDisk = drive.Read("WEB\\INDEX.HTM");
  form->Memo1->moveCursor(QTextCursor::End);
  Type("<b>new</b>");
  QApplication::processEvents();
  // Events have been handled but the pause has not run out, so the only page is still the one from
  // opening.
  EXPECT_EQ(g_engine->pages.size(), 1u);  // still typing
  ASSERT_TRUE(QTest::qWaitFor([] { return g_engine->pages.size() == 2; }, 1000));
  EXPECT_EQ(g_engine->pages[1].text, form->Memo1->GetText());
  EXPECT_TRUE(g_engine->pages[1].text.ends_with("<b>new</b>"));
  EXPECT_EQ(g_engine->pages[1].file, g_engine->pages[0].file);
  // Waits on after the update, so that a second one for the same ten keystrokes would be caught.
  QTest::qWait(200);
  EXPECT_EQ(g_engine->pages.size(), 2u);  // one update for the whole burst
  EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), onDisk);
  EXPECT_TRUE(form->Memo1->GetModified());
}

TEST_F(TMainPreview, AnotherPageIsShownAtOnce) {
  StartOnSite();
  Open();
  Project->GoToPage("Page A");
  QApplication::processEvents();
  // No waiting here, unlike after typing: handling the pending events must be enough.
  ASSERT_EQ(g_engine->pages.size(), 2u);
  EXPECT_EQ(g_engine->pages[1].file, Host("WEB/A.HTM"));
  EXPECT_EQ(g_engine->pages[1].text, drive.Read("WEB\\A.HTM"));
}

// A caret moved to another line is brought into view; an edit's caret is not (the view keeps
// its place while the user types).
TEST_F(TMainPreview, TheCaretsLineIsBroughtIntoView) {
  StartOnSite();
  Open();
  // Blocks count from 0, as the engine's lines do, so block 3 is the editor's fourth line and 3 is
  // the number expected below.
  QTextCursor c(form->Memo1->document()->findBlockByNumber(3));
  form->Memo1->setTextCursor(c);
  QApplication::processEvents();
  EXPECT_EQ(g_engine->lines, std::vector<int>({3}));
  form->Memo1->setTextCursor(c);  // the same line
  // The typed line end moves the caret to a new line, but through an edit, so the list must stay
  // at the single 3.
  Type("\r");
  QApplication::processEvents();
  EXPECT_EQ(g_engine->lines, std::vector<int>({3}));
}

TEST_F(TMainPreview, AClickPutsTheCaretOnTheElementsLine) {
  StartOnSite();
  Open();
  g_engine->host.GoToLine(4, false);
  EXPECT_EQ(form->Memo1->textCursor().blockNumber(), 4);
  EXPECT_EQ(form->Memo1->textCursor().positionInBlock(), 0);
  QApplication::processEvents();
  EXPECT_TRUE(g_engine->lines.empty());  // it is in view: it was clicked
  g_engine->host.GoToLine(99, false);    // no such line
  EXPECT_EQ(form->Memo1->textCursor().blockNumber(), 4);
}

TEST_F(TMainPreview, LocalLinksMakeAProjectPageCurrentOrSaySo) {
  drive.Write("WEB\\OTHER.HTM", Page("Other", "x"));
  StartOnSite();
  Open();
  g_engine->host.OpenLocal(Host("WEB/b.htm"), "part");  // found ignoring case
  QApplication::processEvents();
  EXPECT_EQ(Project->CurTitle(), "Page B");
  // The page list must follow the link as well as the project does; its index counts from 0, so 2
  // is the third entry.
  EXPECT_EQ(form->PageListBox->ItemIndex(), 2);
  // The link said b.htm, yet the engine gets the name as it is on the disk.
  EXPECT_EQ(g_engine->pages.back().file, Host("WEB/B.HTM"));
  EXPECT_EQ(g_engine->pages.back().fragment, "part");

  const struct {
    const char* rel;
    const char* said;
  } outside[] = {{"WEB/OTHER.HTM", "Not a page of this project:\r\nD:\\WEB\\OTHER.HTM"},
                 {"WEB/GONE.HTM", "File not found:\r\nD:\\WEB\\GONE.HTM"}};
  for (const auto& o : outside) {
    // The answer is queued before the call, because the message is asked and answered inside
    // OpenLocal.
    Script().Answer(TMsgResult::Ok);
    g_engine->host.OpenLocal(Host(o.rel), "");
    // Stops the test here when no message came, since back() on an empty list is undefined.
    ASSERT_FALSE(Script().asked.empty());
    EXPECT_EQ(Script().asked.back().text, o.said);
    EXPECT_EQ(Project->CurTitle(), "Page B");
  }
}

TEST_F(TMainPreview, OutsideAddressesGoToTheBrowser) {
  drive.Write("PRG\\browser.sh", "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/opened.txt\"\n");
  // A freshly written file has no execute bit, and without it the script could not be started.
  std::filesystem::permissions(drive.Host("PRG/browser.sh"), std::filesystem::perms(0755));
  WriteSettings(kSite, "[Programs]\r\nViewer=D:\\PRG\\browser.sh\r\n");
  Start();
  Open();
  g_engine->host.OpenOutside("https://example.org/a?b=c");
  // The script runs as a process of its own, so its output is awaited for up to three seconds. The
  // shell creates the file before echo fills it, hence the wait for contents and not just for the
  // file.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !drive.Read("PRG\\opened.txt").empty(); }, 3000));
  EXPECT_EQ(drive.Read("PRG\\opened.txt"), "https://example.org/a?b=c\n");
}

TEST_F(TMainPreview, NoBrowserSaysSo) {
  // No such script is written to the drive, so the launcher has a name but nothing to start.
  WriteSettings(kSite, "[Programs]\r\nViewer=D:\\PRG\\none.sh\r\n");
  Start();
  Open();
  Script().Answer(TMsgResult::Ok);
  g_engine->host.OpenOutside("https://example.org/");
  ASSERT_FALSE(Script().asked.empty());
  EXPECT_EQ(Script().asked.back().text,
            "No web browser defined or invalid; Select Options/Programs\r\n");
}

TEST_F(TMainPreview, TheSettingsKeepTheStateWidthAndOutsideAccess) {
  StartOnSite();
  EXPECT_EQ(Setting("Open"), "?");
  Open();
  EXPECT_EQ(Setting("Open"), "1");
  // Setting sizes from code is not a drag, so the release on the handle below plays the end of
  // one.
  PreviewCmds().PreviewSplitter()->setSizes({200, 250});
  QSplitterHandle* handle = PreviewCmds().PreviewSplitter()->handle(1);
  QTest::mouseRelease(handle, Qt::LeftButton);
  // Compared with the pane's real width and not with 250, because the splitter scales the given
  // sizes to the room it has.
  EXPECT_EQ(Setting("Width"), std::to_string(PreviewCmds().PreviewPane()->width()));
  PreviewCmds().z_view_outside->trigger();
  EXPECT_EQ(Setting("Outside Content"), "1");
  EXPECT_EQ(g_engine->outside.back(), true);
  // The second trigger closes the pane, and the stored state must change from 1 to 0 at once.
  PreviewCmds().z_view_preview->trigger();
  EXPECT_EQ(Setting("Open"), "0");
}

TEST_F(TMainPreview, AnOpenPreviewComesBackAtTheStart) {
  StartOnSite("Open=1\r\nWidth=180\r\nOutside Content=1\r\n");
  ASSERT_TRUE(PreviewCmds().PreviewPane());
  // The pane exists right after the start but may become visible only later, so this waits before
  // measuring its width.
  ASSERT_TRUE(QTest::qWaitFor([&] { return PreviewCmds().PreviewPane()->isVisible(); }));
  EXPECT_EQ(PreviewCmds().PreviewPane()->width(), 180);
  EXPECT_TRUE(PreviewCmds().z_view_outside->isChecked());
  ASSERT_TRUE(g_engine);
  // The first value the engine got, not the last: it must never have been told false before the
  // stored setting reached it.
  EXPECT_EQ(g_engine->outside.front(), true);
  ASSERT_FALSE(g_engine->pages.empty());
  EXPECT_EQ(g_engine->pages.back().file, Host("WEB/INDEX.HTM"));
}

TEST_F(TMainPreview, AnEngineThatCannotBeMadeIsExplained) {
  // Replaces the fixture's factory before the window starts. It returns null and gives its reason
  // through error, which the pane must keep and show in place of a page.
  TPreviewPane::SetEngineFactory([](QWidget*, const TPreviewHost&, std::string& error) {
    error = "no engine here";
    return static_cast<IPreviewEngine*>(nullptr);
  });
  StartOnSite();
  PreviewCmds().z_view_preview->trigger();
  QApplication::processEvents();
  EXPECT_EQ(PreviewCmds().PreviewPane()->Problem(), "no engine here");
  auto* text = PreviewCmds().PreviewPane()->findChild<QLabel*>("PreviewProblem");
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->isVisible());
  Type("x");  // the editor goes on as before
  // Leaves time for a delayed update after the keystroke, which must do no harm without an engine.
  QTest::qWait(150);
  EXPECT_TRUE(form->Memo1->GetModified());
}

}  // namespace
