// The tag buttons of the "Basic", "Header" and "Font" pages and the font size step, through
// the real main window.
#include <QLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

#include "markup/tagbutton.h"
#include "platform/ui/spinbutton.h"
#include "tests/app/appfixture.h"

namespace {

class TTagButtons : public TAppTest {
 protected:
  void SetUp() override {
    drive.Write("WEB\\INDEX.HTM", "one word");
    WriteSettings(kSite);
    Start();
    Activate();
    form->Memo1->setFocus();
  }

  TMemo& Memo() { return *form->Memo1; }

  // The buttons of notebook page Index, in their row from left to right.
  std::vector<std::string> ButtonsOf(int index) const {
    std::vector<std::string> names;
    QLayout* row = form->Notebook1->widget(index)->layout();
    for (int i = 0; i < row->count(); ++i)
      if (QWidget* w = row->itemAt(i)->widget()) names.push_back(w->objectName().toStdString());
    return names;
  }

  // Clicks Button with "word" selected (or the caret after it): the text, then the selection.
  std::pair<std::string, std::pair<int, int>> Press(QToolButton* button, bool selected) {
    Memo().SetText("one word");
    Memo().SetSelStart(selected ? 4 : 8);
    Memo().SetSelLength(selected ? 4 : 0);
    QTest::mouseClick(button, Qt::LeftButton);
    return {Memo().GetText(), {Memo().GetSelStart(), Memo().GetSelLength()}};
  }
};

TEST_F(TTagButtons, PagesHoldTheirButtonsInOrder) {
  EXPECT_EQ(ButtonsOf(0), (std::vector<std::string>{"Q_Break", "SpeedButton18", "Tag_hr_Btn",
                                                    "SpeedButton21", "SpeedButton3", "SpeedButton4",
                                                    "SpeedButton31", "SpeedButton19"}));
  EXPECT_EQ(ButtonsOf(1),
            (std::vector<std::string>{"SpeedButton1", "SpeedButton9", "SpeedButton10",
                                      "SpeedButton12", "SpeedButton13", "SpeedButton17"}));
  EXPECT_EQ(ButtonsOf(2), (std::vector<std::string>{
                              "SpeedButton22", "SpeedButton7", "SpeedButton6", "SpeedButton25",
                              "SpeedButton27", "SpeedButton30", "SpeedButton5", "SpeedButton26",
                              "SpeedButton28", "SpeedButton29", "FontL", "FontSpin", "FontS"}));
  for (int page = 0; page < 3; ++page) {
    form->TabSet1->setCurrentIndex(page);
    QWidget* shown = form->Notebook1->currentWidget();
    shown->layout()->activate();
    for (auto* b : shown->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
      SCOPED_TRACE(b->objectName().toStdString());
      EXPECT_EQ(b->size(), QSize(25, 25));
      EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
      EXPECT_FALSE(b->toolTip().isEmpty());
      EXPECT_NE(b->icon().isNull(), b->text().isEmpty());  // a picture or a caption
      EXPECT_TRUE(shown->rect().contains(b->geometry()));  // whole on its page
      // The tag-pair buttons work; the rule button waits for its dialog.
      EXPECT_TRUE(TagOf(b) == 0 || b->isEnabled());
    }
  }
  EXPECT_EQ(MarkupCmds().SpeedButton13->text(), "5");
  EXPECT_EQ(MarkupCmds().FontL->text(), "+1");
  EXPECT_EQ(MarkupCmds().FontS->text(), QStringLiteral(u"\u20131"));
  EXPECT_TRUE(MarkupCmds().FontS->font().bold());
  EXPECT_EQ(MarkupCmds().FontSpin->focusPolicy(), Qt::NoFocus);
}

// Every tag-pair button, with "word" selected and without: the pair goes around the word, which
// stays selected; with no selection the caret ends between the two tags.
TEST_F(TTagButtons, EachButtonInsertsItsPair) {
  struct Case {
    QToolButton* TMarkupCommands::*button;
    const char* open;
    const char* close;
  };
  using F = TMarkupCommands;
  const Case cases[] = {
      {&F::Q_Break, "<br>", ""},
      {&F::SpeedButton18, "<p>", ""},
      {&F::SpeedButton21, "<b>", "</b>"},
      {&F::SpeedButton3, "<i>", "</i>"},
      {&F::SpeedButton4, "<tt>", "</tt>"},
      {&F::SpeedButton31, "<center>", "</center>"},
      {&F::SpeedButton19, "<!--", "-->"},
      {&F::SpeedButton1, "<h1>", "</h1>"},
      {&F::SpeedButton9, "<h2>", "</h2>"},
      {&F::SpeedButton10, "<h3>", "</h3>"},
      {&F::SpeedButton12, "<h4>", "</h4>"},
      {&F::SpeedButton13, "<h5>", "</h5>"},
      {&F::SpeedButton17, "<h6>", "</h6>"},
      {&F::SpeedButton22, "<strong>", "</strong>"},
      {&F::SpeedButton7, "<b>", "</b>"},
      {&F::SpeedButton6, "<i>", "</i>"},
      {&F::SpeedButton25, "<cite>", "</cite>"},
      {&F::SpeedButton27, "<em>", "</em>"},
      {&F::SpeedButton30, "<var>", "</var>"},
      {&F::SpeedButton5, "<tt>", "</tt>"},
      {&F::SpeedButton26, "<code>", "</code>"},
      {&F::SpeedButton28, "<kbd>", "</kbd>"},
      {&F::SpeedButton29, "<samp>", "</samp>"},
  };
  for (const Case& c : cases) {
    QToolButton* b = MarkupCmds().*c.button;
    SCOPED_TRACE(b->objectName().toStdString());
    const std::string open = c.open, close = c.close;
    const int afterOpen = static_cast<int>(4 + open.size());
    EXPECT_EQ(Press(b, true),
              std::make_pair("one " + open + "word" + close, std::make_pair(afterOpen, 4)));
    EXPECT_EQ(Press(b, false),
              std::make_pair("one word" + open + close, std::make_pair(afterOpen + 4, 0)));
  }
  EXPECT_TRUE(Script().Messages().empty());
}

// The step wraps within 1 to 5 and shows on both captions; the tags carry a plain minus.
TEST_F(TTagButtons, FontSizeStepWrapsAndBuildsTheTag) {
  QToolButton* up = MarkupCmds().FontSpin->UpButton();
  QToolButton* down = MarkupCmds().FontSpin->DownButton();
  const struct {
    QToolButton* arrow;
    int clicks;
    int step;
  } steps[] = {{up, 2, 3}, {up, 2, 5}, {up, 1, 1}, {down, 1, 5}, {down, 3, 2}};
  for (const auto& s : steps) {
    for (int i = 0; i < s.clicks; ++i) QTest::mouseClick(s.arrow, Qt::LeftButton);
    EXPECT_EQ(TagOf(MarkupCmds().FontSpin), s.step);
    EXPECT_EQ(MarkupCmds().FontL->text().toStdString(),
              std::string("+").append(std::to_string(s.step)));
    EXPECT_EQ(MarkupCmds().FontS->text(), QStringLiteral(u"\u2013") + QString::number(s.step));
  }
  EXPECT_EQ(Memo().GetText(), "one word");  // stepping leaves the page alone
  QTest::mouseClick(up, Qt::LeftButton);    // step 3
  EXPECT_EQ(Press(MarkupCmds().FontS, true),
            std::make_pair(std::string("one <font size=-3>word</font>"), std::make_pair(18, 4)));
  EXPECT_EQ(Press(MarkupCmds().FontL, false),
            std::make_pair(std::string("one word<font size=+3></font>"), std::make_pair(22, 0)));
}

TEST_F(TTagButtons, GuardStopsTheInsertion) {
  form->PageListBox->setFocus();
  Script().Answer(TMsgResult::Ok);
  Script().Answer(TMsgResult::Ok);
  QTest::mouseClick(MarkupCmds().SpeedButton21, Qt::LeftButton);
  QTest::mouseClick(MarkupCmds().FontL, Qt::LeftButton);
  EXPECT_EQ(Script().Messages(),
            (std::vector<std::string>(2, "Click on the editor box to set the cursor there.\r\n")));
  EXPECT_EQ(Memo().GetText(), "one word");
  // A click on a tag button leaves the focus where it was.
  form->Memo1->setFocus();
  QTest::mouseClick(MarkupCmds().SpeedButton21, Qt::LeftButton);
  EXPECT_TRUE(form->Memo1->hasFocus());
}

using TTagButtonsNoPage = TAppTest;

TEST_F(TTagButtonsNoPage, NothingIsInserted) {
  Start();  // no last project: no pages
  Script().Answer(TMsgResult::Ok);
  QTest::mouseClick(MarkupCmds().SpeedButton10, Qt::LeftButton);
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"Load a project or select Page/New or Page/Add\r\n"});
  EXPECT_EQ(form->Memo1->GetText(), "");
}

}  // namespace
