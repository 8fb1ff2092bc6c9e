// The project file: loading, its failures, saving, titles made unique, the display name.
#include <sys/stat.h>
#include <unistd.h>

#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <filesystem>

#include "platform/ui/Progres.h"
#include "tests/model/modelfixture.h"

namespace {

class ModelProjectFile : public TModelTest {
 protected:
  void WriteSite() {
    drive.Write("SITE\\INDEX.HTM", Page("Index"));
    drive.Write("SITE\\A.HTM", Page("A"));
    drive.Write("SITE\\B.HTM", Page("B"));
  }
};

TEST_F(ModelProjectFile, LoadsPagesAndShowsTheHomePage) {
  WriteSite();
  drive.Write("P.ZPJ", "1\r\nD:\\SITE\\INDEX.HTM\r\nD:\\SITE\\A.HTM\r\n");
  TPro& pro = OpenProject("D:\\P.ZPJ");
  EXPECT_TRUE(Script().Messages().empty());
  EXPECT_EQ(pro.PageCount(), 2);
  EXPECT_EQ(ListTexts(*pages), (std::vector<std::string>{"Index", "A"}));
  EXPECT_EQ(pages->ItemIndex(), 0);
  EXPECT_EQ(pro.HomeTitle(), "Index");
  EXPECT_EQ(pro.HomePageFile(), "D:\\SITE\\INDEX.HTM");
  EXPECT_EQ(pro.CurTitle(), "Index");
  EXPECT_EQ(pro.CurFile(), "D:\\SITE\\INDEX.HTM");
  EXPECT_EQ(HeaderTitle(), "Index");
  EXPECT_EQ(editor->GetText(), Page("Index"));
  EXPECT_TRUE(editor->isEnabled());
  EXPECT_FALSE(editor->GetModified());
  EXPECT_FALSE(pro.Modified());
  EXPECT_EQ(pro.FileName(), "D:\\P.ZPJ");
  EXPECT_EQ(lastProject, "D:\\P.ZPJ");
  EXPECT_EQ(pro.DisplayName(), "P");
}

TEST_F(ModelProjectFile, LoadingShowsItsProgressAtTheTopLeft) {
  WriteSite();
  drive.Write("P.ZPJ", "1\r\nD:\\SITE\\INDEX.HTM\r\nD:\\SITE\\A.HTM\r\nD:\\SITE\\B.HTM\r\n");
  // Runs at the first look at the event loop, which the load gives once the window is up.
  bool seen = false;
  QTimer::singleShot(0, [&] {
    TProgressDlg& dlg = ProgressDlg();
    seen = true;
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Loading Project");
    ASSERT_NE(dlg.screen(), nullptr);
    EXPECT_EQ(dlg.pos(), dlg.screen()->geometry().topLeft());
    EXPECT_EQ(dlg.Gauge1->minimum(), 0);
    EXPECT_EQ(dlg.Gauge1->maximum(), 3);  // one step per page line
  });
  OpenProject("D:\\P.ZPJ");
  EXPECT_TRUE(seen);
  EXPECT_FALSE(ProgressDlg().isVisible());
  // Steps are painted at most every 20 ms, but the last one always is.
  EXPECT_EQ(ProgressDlg().Label2->text().toStdString(), "D:\\SITE\\B.HTM");
}

// Whatever the paint throttle says, the box about a page stands over that page's step, painted.
TEST_F(ModelProjectFile, StepIsPaintedBeforeTheBoxAboutIt) {
  WriteSite();
  drive.Write("P.ZPJ",
              "1\r\nD:\\SITE\\INDEX.HTM\r\nD:\\SITE\\GONE.HTM\r\nD:\\SITE\\A.HTM\r\n"
              "D:\\SITE\\B.HTM\r\n");
  // What the window showed when it was last painted.
  struct TPaints : QObject {
    std::string line;
    int percent = -1;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) {
        line = ProgressDlg().Label2->text().toStdString();
        const QProgressBar& g = *ProgressDlg().Gauge1;
        percent = 100 * g.value() / g.maximum();
      }
      return false;
    }
  } paints;
  ProgressDlg().Label2->installEventFilter(&paints);
  std::string shownAtBox;
  int percentAtBox = -1;
  Script().OnAsk = [&](const TAsked&) {
    shownAtBox = paints.line;
    percentAtBox = paints.percent;
  };
  OpenProject("D:\\P.ZPJ");
  ProgressDlg().Label2->removeEventFilter(&paints);
  EXPECT_EQ(Script().Messages().size(), 1u);
  EXPECT_EQ(shownAtBox, "D:\\SITE\\GONE.HTM");
  EXPECT_EQ(percentAtBox, 50);
}

TEST_F(ModelProjectFile, EveryLineEndCountsAndTheLastLineNeedsNone) {
  WriteSite();
  drive.Write("P.ZPJ", "2\nD:\\SITE\\INDEX.HTM\rD:\\SITE\\A.HTM\r\nD:\\SITE\\B.HTM");
  TPro& pro = OpenProject("D:\\P.ZPJ");
  EXPECT_TRUE(Script().Messages().empty());
  EXPECT_EQ(pro.User(), 2);
  EXPECT_EQ(ListTexts(*pages), (std::vector<std::string>{"Index", "A", "B"}));
}

TEST_F(ModelProjectFile, UserLine) {
  struct TCase {
    const char* line;
    SmallInt user;  // 0: the file is invalid
  };
  const TCase cases[] = {{"0", 1},  {"1", 1}, {"3", 3},  {"4", 4}, {"004", 4},  {"5", 0},
                         {"-1", 0}, {"x", 0}, {"1x", 0}, {"", 0},  {"32768", 0}};
  drive.Write("SITE\\INDEX.HTM", Page("Index"));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.line);
    Script().Reset();
    drive.Write("P.ZPJ", std::string(c.line) + "\r\nD:\\SITE\\INDEX.HTM\r\n");
    lastProject = "D:\\OLD.ZPJ";
    TPro& pro = OpenProject("D:\\P.ZPJ");
    if (c.user) {
      EXPECT_TRUE(Script().Messages().empty());
      EXPECT_EQ(pro.User(), c.user);
      EXPECT_EQ(pro.PageCount(), 1);
      EXPECT_EQ(lastProject, "D:\\P.ZPJ");
    } else {
      EXPECT_EQ(Script().Messages(), std::vector<std::string>{"Invalid Project File"});
      EXPECT_EQ(pro.PageCount(), 0);
      EXPECT_EQ(pro.FileName(), "");
      EXPECT_EQ(lastProject, "");
      EXPECT_EQ(pro.DisplayName(), "<new>");
      EXPECT_EQ(pro.CurFile(), "");
      EXPECT_EQ(pages->Count(), 0);
    }
  }
}

TEST_F(ModelProjectFile, UserZeroIsSavedAsOne) {
  drive.Write("SITE\\INDEX.HTM", Page("Index"));
  drive.Write("P.ZPJ", "0\r\nD:\\SITE\\INDEX.HTM\r\n");
  TPro& pro = OpenProject("D:\\P.ZPJ");
  EXPECT_TRUE(pro.Save());
  EXPECT_EQ(drive.Read("P.ZPJ"), "1\r\nD:\\SITE\\INDEX.HTM\r\n");
}

TEST_F(ModelProjectFile, EmptyFileIsInvalid) {
  drive.Write("P.ZPJ", "");
  TPro& pro = OpenProject("D:\\P.ZPJ");
  EXPECT_EQ(Script().Messages(), std::vector<std::string>{"Invalid Project File"});
  EXPECT_EQ(pro.FileName(), "");
  EXPECT_EQ(lastProject, "");
  EXPECT_EQ(pro.DisplayName(), "<new>");
  EXPECT_EQ(pro.CurTitle(), "NoName");  // the home page shown is none
  EXPECT_FALSE(pro.Modified());
  EXPECT_FALSE(ProgressDlg().isVisible());
}

TEST_F(ModelProjectFile, MissingProjectFileLeavesTheProjectUnnamed) {
  TPro& pro = OpenProject("D:\\GONE.ZPJ");
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"Could not open Project:\r\nD:\\GONE.ZPJ"});
  EXPECT_EQ(pro.FileName(), "<new>");
  EXPECT_EQ(lastProject, "<new>");
  EXPECT_EQ(pro.PageCount(), 0);
  EXPECT_FALSE(ProgressDlg().isVisible());
}

TEST_F(ModelProjectFile, UnreadablePagesAreReportedAndSkipped) {
  WriteSite();
  drive.Write("SITE\\ZERO.HTM", std::string("<title>Z</title>\0rest", 21));
  drive.Write("SITE\\HUGE.HTM", std::string(70000, 'x'));
  std::filesystem::create_directories(drive.Host("SITE\\DIR.HTM"));
  drive.Write("P.ZPJ",
              "1\r\nD:\\SITE\\INDEX.HTM\r\n\r\nD:\\SITE\\GONE.HTM\r\nD:\\SITE\\ZERO.HTM\r\n"
              "D:\\SITE\\HUGE.HTM\r\nD:\\SITE\\DIR.HTM\r\nD:\\SITE\\A.HTM\r\n");
  TPro& pro = OpenProject("D:\\P.ZPJ");
  const std::string msg = "Could not read or create page\r\n";
  EXPECT_EQ(Script().Messages(),
            (std::vector<std::string>{msg, msg + "D:\\SITE\\GONE.HTM",
                                      "The file holds a zero byte, which a page cannot hold, so it "
                                      "is not loaded:\r\nD:\\SITE\\ZERO.HTM",
                                      msg + "D:\\SITE\\ZERO.HTM", msg + "D:\\SITE\\HUGE.HTM",
                                      msg + "D:\\SITE\\DIR.HTM"}));
  EXPECT_EQ(ListTexts(*pages), (std::vector<std::string>{"Index", "A"}));
  EXPECT_EQ(pro.PageCount(), 2);
  EXPECT_FALSE(pro.Modified());
  EXPECT_FALSE(ProgressDlg().isVisible());
}

TEST_F(ModelProjectFile, TitlesAreMadeUniqueIgnoringCase) {
  drive.Write("S\\1.HTM", Page("Home"));
  drive.Write("S\\2.HTM", Page("HOME"));
  drive.Write("S\\3.HTM", Page("home"));
  drive.Write("S\\4.HTM", "<html>no title</html>");
  drive.Write("S\\5.HTM", Page(""));
  drive.Write("S\\6.HTM", Page("NoName:1"));
  drive.Write("P.ZPJ",
              "1\r\nD:\\S\\1.HTM\r\nD:\\S\\2.HTM\r\nD:\\S\\3.HTM\r\nD:\\S\\4.HTM\r\n"
              "D:\\S\\5.HTM\r\nD:\\S\\6.HTM\r\n");
  TPro& pro = OpenProject("D:\\P.ZPJ");
  EXPECT_EQ(ListTexts(*pages), (std::vector<std::string>{"Home", "HOME:1", "home:2", "NoName",
                                                         "NoName:1", "NoName:1:1"}));
  EXPECT_EQ(pro.TitleOfFile("D:\\S\\3.HTM"), "home:2");
  EXPECT_EQ(pro.FileOfTitle("NoName:1"), "D:\\S\\5.HTM");
  EXPECT_EQ(pro.IndexOfTitle("home:2"), 2);
  EXPECT_EQ(pro.IndexOfTitle("HOME:2"), -1);  // found by exact title only
  EXPECT_EQ(pro.PageByFile("d:\\s\\3.htm"), nullptr);
}

// One page listed many times, beside pages whose titles are some of the numbered ones: each
// copy takes the first number not taken, and a number freed by a removal is taken again.
TEST_F(ModelProjectFile, ManyPagesOfOneTitleTakeTheFirstFreeNumbers) {
  drive.Write("S\\H.HTM", Page("Home"));
  drive.Write("S\\3.HTM", Page("home:3"));
  drive.Write("S\\N.HTM", "<html>no title</html>");
  std::string lines = "1\r\nD:\\S\\3.HTM\r\n";
  for (int i = 0; i < 2000; ++i) lines += "D:\\S\\H.HTM\r\nD:\\S\\N.HTM\r\n";
  drive.Write("P.ZPJ", lines);
  TPro& pro = OpenProject("D:\\P.ZPJ");
  ASSERT_EQ(pro.PageCount(), 4001);
  TStringList titles;
  pro.GetTitles(titles);
  EXPECT_EQ(titles[1], "Home");
  EXPECT_EQ(titles[2], "NoName");
  EXPECT_EQ(titles[3], "Home:1");
  EXPECT_EQ(titles[7], "Home:4");  // home:3 was taken
  EXPECT_EQ(titles[4000], "NoName:1999");
  EXPECT_TRUE(pro.RemovePage("Home:2"));
  ASSERT_TRUE(pro.AddPageFromFile("D:\\S\\H.HTM"));
  ASSERT_TRUE(pro.AddPageFromFile("D:\\S\\H.HTM"));
  pro.GetTitles(titles);
  EXPECT_EQ(titles[4000], "Home:2");
  EXPECT_EQ(titles[4001], "Home:2001");
}

TEST_F(ModelProjectFile, LongTitlesAreMadeUniqueWithinTheLimit) {
  for (std::size_t len : {250u, 254u, 255u}) {
    SCOPED_TRACE(len);
    const std::string title(len, 'T');
    std::string lines = "1\r\n";
    for (int i = 0; i < 12; ++i) {
      const std::string name = "L\\" + std::to_string(i) + ".HTM";
      drive.Write(name, Page(title));
      lines += "D:\\" + name + "\r\n";
    }
    drive.Write("P.ZPJ", lines);
    TPro& pro = OpenProject("D:\\P.ZPJ");
    ASSERT_EQ(pro.PageCount(), 12);
    TStringList titles;
    pro.GetTitles(titles);
    for (std::size_t i = 0; i < titles.Count(); ++i) {
      EXPECT_LE(titles[i].size(), 255u);
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(SameTextAZ(titles[i], titles[j]));
    }
    EXPECT_EQ(titles[11].view().substr(titles[11].size() - 3), ":11");
    EXPECT_EQ(titles[11].view().substr(0, 3), "TTT");
  }
}

TEST_F(ModelProjectFile, SavesInTheListOrder) {
  WriteSite();
  drive.Write("P.ZPJ", "3\r\nD:\\SITE\\INDEX.HTM\r\nD:\\SITE\\A.HTM\r\nD:\\SITE\\B.HTM\r\n");
  TPro& pro = OpenProject("D:\\P.ZPJ");
  pages->Move(2, 0);  // B dragged to the top
  pro.TakeOrderFromList();
  EXPECT_TRUE(pro.Modified());
  EXPECT_TRUE(pro.Save());
  EXPECT_FALSE(pro.Modified());
  EXPECT_EQ(drive.Read("P.ZPJ"),
            "3\r\nD:\\SITE\\B.HTM\r\nD:\\SITE\\INDEX.HTM\r\nD:\\SITE\\A.HTM\r\n");

  pro.GoToPage("A");
  pro.SetHomePage();
  pro.RefreshPageList();
  EXPECT_EQ(ListTexts(*pages), (std::vector<std::string>{"A", "Index", "B"}));
  EXPECT_EQ(pages->ItemIndex(), 0);
  pro.SetFileName("D:\\Q.ZPJ");
  EXPECT_EQ(lastProject, "D:\\Q.ZPJ");
  EXPECT_TRUE(pro.Save());
  EXPECT_EQ(drive.Read("Q.ZPJ"),
            "3\r\nD:\\SITE\\A.HTM\r\nD:\\SITE\\INDEX.HTM\r\nD:\\SITE\\B.HTM\r\n");
}

TEST_F(ModelProjectFile, SetHomePageOnTheHomePageMovesNothing) {
  WriteSite();
  drive.Write("P.ZPJ", "1\r\nD:\\SITE\\INDEX.HTM\r\nD:\\SITE\\A.HTM\r\n");
  TPro& pro = OpenProject("D:\\P.ZPJ");
  pro.SetHomePage();
  EXPECT_TRUE(pro.Modified());
  EXPECT_EQ(pro.HomeTitle(), "Index");
  EXPECT_EQ(pro.CurTitle(), "Index");
}

TEST_F(ModelProjectFile, FailedSaveIsReportedAndTheProjectStaysModified) {
  WriteSite();
  drive.Write("P.ZPJ", "1\r\nD:\\SITE\\INDEX.HTM\r\n");
  TPro& pro = OpenProject("D:\\P.ZPJ");
  pro.SetUser(2);
  std::filesystem::create_directories(drive.Host("TAKEN.ZPJ"));
  pro.SetFileName("D:\\TAKEN.ZPJ");
  EXPECT_FALSE(pro.Save());
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"Could not save Project:\r\nD:\\TAKEN.ZPJ"});
  EXPECT_TRUE(pro.Modified());
  EXPECT_TRUE(std::filesystem::is_directory(drive.Host("TAKEN.ZPJ")));
}

TEST_F(ModelProjectFile, SaveReplacesTheFileInsteadOfWritingIntoIt) {
  WriteSite();
  drive.Write("P.ZPJ", "1\r\nD:\\SITE\\INDEX.HTM\r\n");
  TPro& pro = OpenProject("D:\\P.ZPJ");
  // A second name of the old file sees what a write into the old file would have changed.
  std::filesystem::create_hard_link(drive.Host("P.ZPJ"), drive.Host("OLD.ZPJ"));
  pro.SetUser(2);
  EXPECT_TRUE(pro.Save());
  EXPECT_EQ(drive.Read("P.ZPJ"), "2\r\nD:\\SITE\\INDEX.HTM\r\n");
  EXPECT_EQ(drive.Read("OLD.ZPJ"), "1\r\nD:\\SITE\\INDEX.HTM\r\n");
}

TEST_F(ModelProjectFile, FailedSaveOfAReadOnlyFileKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  WriteSite();
  drive.Write("RO\\P.ZPJ", "1\r\nD:\\SITE\\INDEX.HTM\r\n");
  TPro& pro = OpenProject("D:\\RO\\P.ZPJ");
  pro.SetUser(4);
  chmod(drive.Host("RO\\P.ZPJ").c_str(), 0444);
  EXPECT_FALSE(pro.Save());
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"Could not save Project:\r\nD:\\RO\\P.ZPJ"});
  EXPECT_TRUE(pro.Modified());
  EXPECT_EQ(drive.Read("RO\\P.ZPJ"), "1\r\nD:\\SITE\\INDEX.HTM\r\n");
}

TEST_F(ModelProjectFile, FreshProject) {
  pages->Add("stale page");
  links->Add("stale link");
  TPro& pro = NewProject();
  EXPECT_EQ(pages->Count(), 0);
  EXPECT_EQ(links->Count(), 0);
  EXPECT_EQ(pro.FileName(), "<new>");
  EXPECT_EQ(lastProject, "<new>");
  EXPECT_EQ(pro.DisplayName(), "<new>");
  EXPECT_EQ(pro.User(), 1);
  EXPECT_EQ(pro.CurTitle(), "");
  EXPECT_FALSE(pro.Modified());
  EXPECT_FALSE(editor->isEnabled());
  EXPECT_EQ(HeaderTitle(), "<empty>");
  EXPECT_EQ(pro.HomeTitle(), "");
  EXPECT_EQ(pro.SelectedTitle(), "");
  EXPECT_EQ(pro.SelectedPageFile(), "");
  EXPECT_EQ(pro.CurrentPageFile(), "");
  pro.SetUser(1);
  EXPECT_FALSE(pro.Modified());
  pro.SetUser(3);
  EXPECT_TRUE(pro.Modified());
}

TEST_F(ModelProjectFile, DisplayName) {
  const std::pair<const char*, const char*> cases[] = {{"D:\\SITE\\MY.SITE.ZPJ", "MY"},
                                                       {"D:\\SITE\\NODOT", "<new>"},
                                                       {"D:\\SITE.X\\.ZPJ", "<new>"},
                                                       {"D:\\A.ZPJ", "A"},
                                                       {"<new>", "<new>"}};
  TPro& pro = NewProject();
  for (const auto& [file, name] : cases) {
    pro.SetFileName(file);
    EXPECT_EQ(pro.DisplayName(), name) << file;
  }
}

}  // namespace
