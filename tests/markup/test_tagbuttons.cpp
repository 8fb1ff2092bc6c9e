// The tag buttons of the "Basic", "Header" and "Font" pages and the font size step, through
// the real main window: what a user finds on each page, left to right, and what each button
// does.
#include <QLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>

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

  // The buttons of notebook page Index as the user sees them: the page shown, left to right.
  std::vector<QToolButton*> Row(int index) const {
    form->TabSet1->setCurrentIndex(index);
    QWidget* page = form->Notebook1->currentWidget();
    page->layout()->activate();
    std::vector<QToolButton*> row;
    for (auto* b : page->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) row.push_back(b);
    std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    return row;
  }

  // A button as the user tells it: its hint, then its caption when it shows one.
  static std::string Face(const QToolButton& b) {
    const std::string hint = b.toolTip().toStdString();
    return b.text().isEmpty() || !b.icon().isNull() ? hint : hint + " " + b.text().toStdString();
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

// Each page, left to right: a tag pair goes around the selected word, which stays selected;
// with the caret after the word the pair goes in with the caret between its tags. The rule
// button opens its dialog instead (cancelled here: the text stays).
TEST_F(TTagButtons, EachPageOffersItsTagsLeftToRight) {
  struct TButton {
    const char* face;
    const char* open;  // null: the button opens a dialog
    const char* close;
  };
  const std::vector<TButton> pages[] = {
      {{"Line Break", "<br>", ""},
       {"Paragraph", "<p>", ""},
       {"Horizontal rule", nullptr, nullptr},
       {"Bold", "<b>", "</b>"},
       {"Italics", "<i>", "</i>"},
       {"Teletype", "<tt>", "</tt>"},
       {"Center", "<center>", "</center>"},
       {"Remark", "<!--", "-->"}},
      {{"Header 1", "<h1>", "</h1>"},
       {"Header 2", "<h2>", "</h2>"},
       {"Header 3", "<h3>", "</h3>"},
       {"Header 4", "<h4>", "</h4>"},
       {"Header 5", "<h5>", "</h5>"},
       {"Header 6", "<h6>", "</h6>"}},
      {{"Strong", "<strong>", "</strong>"},
       {"Bold", "<b>", "</b>"},
       {"Italics", "<i>", "</i>"},
       {"Citation", "<cite>", "</cite>"},
       {"Emphasis", "<em>", "</em>"},
       {"Variable", "<var>", "</var>"},
       {"Teletype", "<tt>", "</tt>"},
       {"Code", "<code>", "</code>"},
       {"Keyboard", "<kbd>", "</kbd>"},
       {"Sample", "<samp>", "</samp>"},
       {"Larger Font +1", "<font size=+1>", "</font>"},
       {"Smaller Font \u20131", "<font size=-1>", "</font>"}},
  };
  for (int page = 0; page < 3; ++page) {
    const std::vector<QToolButton*> row = Row(page);
    ASSERT_EQ(row.size(), pages[page].size()) << page;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const TButton& want = pages[page][i];
      SCOPED_TRACE(want.face);
      EXPECT_EQ(Face(*row[i]), want.face);
      if (!want.open) {
        Script().RunForm("Tag_Hr_Dlg", {});
        EXPECT_EQ(Press(row[i], true),
                  std::make_pair(std::string("one word"), std::make_pair(4, 4)));
        ASSERT_FALSE(Script().asked.empty());
        EXPECT_EQ(Script().asked.back().text, "Tag_Hr_Dlg");
        continue;
      }
      const std::string open = want.open, close = want.close;
      const int afterOpen = static_cast<int>(4 + open.size());
      EXPECT_EQ(Press(row[i], true),
                std::make_pair("one " + open + "word" + close, std::make_pair(afterOpen, 4)));
      EXPECT_EQ(Press(row[i], false),
                std::make_pair("one word" + open + close, std::make_pair(afterOpen + 4, 0)));
    }
  }
  EXPECT_TRUE(Script().Messages().empty());
}

// Speed buttons: 25 by 25, a picture or a caption, never taking the focus, whole on their page;
// the font size step's arrows stand between the two font size buttons.
TEST_F(TTagButtons, ButtonsAreSpeedButtonsWholeOnTheirPage) {
  for (int page = 0; page < 3; ++page) {
    for (QToolButton* b : Row(page)) {
      SCOPED_TRACE(Face(*b));
      EXPECT_EQ(b->size(), QSize(25, 25));
      EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
      EXPECT_NE(b->icon().isNull(), b->text().isEmpty());  // a picture or a caption
      EXPECT_TRUE(b->parentWidget()->rect().contains(b->geometry()));
      EXPECT_TRUE(b->isEnabled());
    }
  }
  TMarkupCommands& markup = MarkupCmds();
  EXPECT_TRUE(markup.FontL->font().bold());
  EXPECT_TRUE(markup.FontS->font().bold());
  EXPECT_EQ(markup.FontSpin->focusPolicy(), Qt::NoFocus);
  EXPECT_LT(markup.FontL->x(), markup.FontSpin->x());
  EXPECT_LT(markup.FontSpin->x(), markup.FontS->x());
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
