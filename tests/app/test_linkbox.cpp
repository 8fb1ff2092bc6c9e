// Clicking a link entry walks through the page's occurrences of the quoted link.
#include "appfixture.h"

namespace {

class TLinkBoxTest : public TAppTest {
 protected:
  void SetUp() override {
    WriteSettings(kSite);
    Start();
    Activate();
    text = form->Memo1->GetText();
  }

  // The offset of the N-th occurrence (1-based) of What in the page.
  std::size_t Occurrence(const std::string& what, int n) const {
    std::size_t at = std::string::npos;
    for (int i = 0; i < n; ++i) at = text.find(what, at + 1);
    return at;
  }

  std::pair<int, int> Selection() const {
    return {form->Memo1->GetSelStart(), form->Memo1->GetSelLength()};
  }

  std::pair<int, int> At(std::size_t offset) const { return {static_cast<int>(offset), 7}; }

  std::string text;
};

TEST_F(TLinkBoxTest, ClicksWalkThroughTheOccurrences) {
  const std::pair<int, int> expected[] = {At(Occurrence("\"a.htm\"", 1)),
                                          At(Occurrence("\"a.htm\"", 2)),
                                          At(text.find("\"A.HTM\"")), At(text.find("\"A.HTM\""))};
  for (const auto& e : expected) {
    ClickEntry(*form->LinkBox, 0);
    EXPECT_EQ(Selection(), e);
  }
  EXPECT_TRUE(form->Memo1->hasFocus());
}

// The first click on the first entry searches on from the caret: LastLinkIndex starts at 0.
// Another entry starts again from the top.
TEST_F(TLinkBoxTest, OnlyAnotherEntryStartsFromTheTop) {
  EXPECT_EQ(form->LastLinkIndex, 0);
  form->Memo1->SetSelStart(static_cast<Word>(Occurrence("\"a.htm\"", 1) + 1));
  ClickEntry(*form->LinkBox, 0);
  EXPECT_EQ(Selection(), At(Occurrence("\"a.htm\"", 2)));

  ClickEntry(*form->LinkBox, 1);
  EXPECT_EQ(form->LastLinkIndex, 1);
  EXPECT_EQ(Selection(), At(text.find("\"b.htm\"")));

  ClickEntry(*form->LinkBox, 0);
  EXPECT_EQ(Selection(), At(Occurrence("\"a.htm\"", 1)));
}

TEST_F(TLinkBoxTest, KeysInTheLinkBoxSelectAndGiveBackTheFocus) {
  ClickEntry(*form->LinkBox, 0);
  form->LinkBox->setFocus();
  QTest::keyClick(form->LinkBox, Qt::Key_Down);
  EXPECT_EQ(form->LinkBox->ItemIndex(), 1);
  EXPECT_EQ(Selection(), At(text.find("\"b.htm\"")));
  EXPECT_TRUE(form->Memo1->hasFocus());
}

}  // namespace
