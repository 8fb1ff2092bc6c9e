/*
 * Runs the edit-control operations against an in-memory control and checks the text and selection
 * they leave. Table rows give a start state, a TMemEdit is built from it, an operation runs on it,
 * and Of reads the result back as a State, or the text alone is compared. The control clamps
 * selections into its text and puts the caret behind replaced text, so the final selection depends
 * on the order in which an operation calls the setters. It also counts replacements, which shows
 * whether a failing call touched the text and whether several hits went in as one change.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/checked.h"
#include "platform/core/errors.h"
#include "text/editops.h"
#include "text/ppchar.h"

namespace {

// A plain in-memory edit control: the text and a selection, kept inside the text.
class TMemEdit : public IEditControl {
 public:
  // The start must be set before the length: SetSelStart clears len_, and SetSelLength clamps
  // against start_. In the other order the selection would always end up empty.
  TMemEdit(std::string text, Word selStart = 0, Word selLength = 0) : text_(std::move(text)) {
    SetSelStart(selStart);
    SetSelLength(selLength);
  }
  std::string GetText() const override { return text_; }
  void SetText(std::string_view text) override {
    text_ = text;
    start_ = len_ = 0;
  }
  Word GetTextLen() const override { return ToWord(text_.size()); }
  Word GetSelStart() const override { return start_; }
  Word GetSelLength() const override { return len_; }
  // Moving the caret drops the selection, so a caller that wants one sets the length afterwards.
  // The cast cannot lose anything, since the minimum is never above pos, itself a Word.
  void SetSelStart(Word pos) override {
    start_ = static_cast<Word>(std::min<std::size_t>(pos, text_.size()));
    len_ = 0;
  }
  // Clamps to what is left after start_: in "xyz" with start 2, a length of 5 becomes 1. The
  // unsigned subtraction cannot wrap, because the methods here that change the text or the caret
  // keep start_ within the text.
  void SetSelLength(Word len) override {
    len_ = static_cast<Word>(std::min<std::size_t>(len, text_.size() - start_));
  }
  std::string GetSelText() const override { return text_.substr(start_, len_); }
  // Leaves an empty selection behind the new text: "<b>y</b>" put over the y of "xyz" moves start_
  // from 1 to 9. An operation that should end with y selected has to set start 4 and length 1
  // itself.
  void SetSelText(std::string_view text) override {
    text_.replace(start_, len_, text);
    start_ = ToWord(start_ + text.size());
    len_ = 0;
    ++replacements;
  }
  // Counts SetSelText calls only; SetText does not change it.
  int replacements = 0;

 private:
  std::string text_;
  Word start_ = 0;
  Word len_ = 0;
};

// Equality covers all three members, so a right text with a wrong caret still fails. The stream
// operator lets a failed comparison print as text, start and length, such as [xyz] 1+1.
struct State {
  std::string text;
  Word start;
  Word length;
  friend bool operator==(const State&, const State&) = default;
  friend std::ostream& operator<<(std::ostream& o, const State& s) {
    return o << "[" << s.text << "] " << s.start << "+" << s.length;
  }
};

State Of(const TMemEdit& e) {
  return {e.GetText(), e.GetSelStart(), e.GetSelLength()};
}

}  // namespace

TEST(EditOpsWrap, Cases) {
  struct Case {
    State before;
    const char* open;
    const char* close;
    State after;
  };
  // The old selection stays selected, shifted by the length of the opening text: start 1 plus the
  // 3 characters of "<b>" gives 4. The closing text goes in behind the selection and moves
  // nothing, so with an empty opening text the start stays put.
  const Case cases[] = {
      {{"xyz", 1, 1}, "<b>", "</b>", {"x<b>y</b>z", 4, 1}},
      {{"xyz", 1, 0}, "<b>", "</b>", {"x<b></b>yz", 4, 0}},
      {{"xyz", 0, 3}, "<i>", "</i>", {"<i>xyz</i>", 3, 3}},
      {{"xyz", 3, 0}, "<IMG SRC=\"a\">", "", {"xyz<IMG SRC=\"a\">", 16, 0}},
      {{"xyz", 1, 2}, "<HR>", "", {"x<HR>yz", 5, 2}},
      {{"xyz", 2, 1}, "", "@@", {"xyz@@", 2, 1}},
      {{"xyz", 1, 0}, "", "@@", {"x@@yz", 1, 0}},
      {{"", 0, 0}, "", "", {"", 0, 0}},
  };
  for (const Case& c : cases) {
    TMemEdit e(c.before.text, c.before.start, c.before.length);
    WrapSelection(e, c.open, c.close);
    EXPECT_EQ(Of(e), c.after) << c.before << " " << c.open << " " << c.close;
  }
}

// Tags and selections longer than a short string go in and stay selected whole.
TEST(EditOpsWrap, LongTextsGoInWhole) {
  // 300 characters is more than the 255 a ShortString holds, so a cut in either the tag or the
  // selection would show up in the text or in the length.
  const std::string selected(300, 's');
  const std::string tag = "<a href=\"" + std::string(300, 'x') + "\">";
  TMemEdit e("[" + selected + "]", 1, 300);
  WrapSelection(e, tag, "</a>");
  EXPECT_EQ(Of(e), (State{"[" + tag + selected + "</a>]", static_cast<Word>(1 + tag.size()), 300}));
}

TEST(EditOpsWrap, TooLongForTheBufferRaisesAndLeavesTheControl) {
  // The text is two characters below the limit and the tags add 3 + 4, so the result would be 5
  // too long. The count of 0 afterwards shows that the exception comes before the control's text
  // is replaced.
  TMemEdit e(std::string(PPChar::MaxLength - 2, 'a'), 0, PPChar::MaxLength - 2);
  EXPECT_THROW(WrapSelection(e, "<b>", "</b>"), EIntOverflow);
  EXPECT_EQ(e.replacements, 0);
}

TEST(EditOpsCaret, CaretToStart) {
  TMemEdit e("abc def", 4, 3);
  CaretToStart(e);
  EXPECT_EQ(Of(e), (State{"abc def", 0, 0}));
}

TEST(EditOpsFind, Cases) {
  struct Case {
    State before;
    const char* find;
    State after;
  };
  // The search starts at the end of the selection, not at its start; otherwise the hit selected at
  // 0+1 would be found again instead of the one at 2. When nothing follows, the selection stays as
  // it was.
  const Case cases[] = {
      {{"x x x", 0, 1}, "X", {"x x x", 2, 1}},
      {{"x x x", 2, 1}, "X", {"x x x", 4, 1}},
      {{"x x x", 4, 1}, "X", {"x x x", 4, 1}},  // no wrap-around
      {{"a \"Pics/A.gif\"", 0, 0}, "\"PICS/A.GIF\"", {"a \"Pics/A.gif\"", 2, 12}},
      {{"abc", 0, 0}, "", {"abc", 0, 0}},
      {{"\xE4\xC4", 0, 0}, "\xC4", {"\xE4\xC4", 1, 1}},  // only a to z fold
      {{"abcabc", 1, 0}, "ABC", {"abcabc", 3, 3}},
      {{"", 0, 0}, "a", {"", 0, 0}},
  };
  for (const Case& c : cases) {
    TMemEdit e(c.before.text, c.before.start, c.before.length);
    FindNextInEdit(e, c.find);
    EXPECT_EQ(Of(e), c.after) << c.before << " " << c.find;
  }
}

// The link box steps through the places that name a link, however they quote it.
TEST(EditOpsFindLink, Cases) {
  // Holds near misses beside the real references: the link's visible text a.htm between the tags,
  // a.html and xa.htm must all be passed by.
  const std::string page =
      "<a href=\"a.htm\">a.htm</a><img src='A.HTM'><a href = a.htm>"
      "<a href=a.html><a href=xa.htm><a href=a.htm";
  struct Case {
    State before;
    const char* link;
    State after;
  };
  // These offsets point at the quotes, which are selected too: 5 characters of name plus 2 quotes
  // give the length 7.
  const Word dq = ToWord(page.find("\"a.htm\"")), sq = ToWord(page.find("'A.HTM'"));
  // Adding 2 steps over the equals sign and the blank, so the offset is that of the bare name. The
  // last occurrence ends the page, with no closing bracket behind it.
  const Word bare = ToWord(page.find("= a.htm") + 2), last = ToWord(page.rfind("a.htm"));
  const Case cases[] = {
      {{page, 0, 0}, "a.htm", {page, dq, 7}},       // double quotes, selected with the link
      {{page, dq, 7}, "a.htm", {page, sq, 7}},      // single quotes, another case
      {{page, sq, 7}, "a.htm", {page, bare, 5}},    // bare after "= "
      {{page, bare, 5}, "a.htm", {page, last, 5}},  // bare at the end; not a.html nor xa.htm
      {{page, last, 5}, "a.htm", {page, last, 5}},  // no wrap-around
      {{page, 0, 0}, "", {page, 0, 0}},
  };

  for (const Case& c : cases) {
    TMemEdit e(c.before.text, c.before.start, c.before.length);
    FindNextLinkInEdit(e, c.link);
    EXPECT_EQ(Of(e), c.after) << c.before.start << " " << c.link;
  }
  // References among others: a SRCSET's URLs and an unquoted url(), the name alone selected.
  const std::string refs = "<img srcset=\"a.gif 1x, b.gif 2x\"><p style=\"background:url(B.GIF)\">";
  // std::string::find is case-sensitive, so the two spellings give two different places, while the
  // search under test has to find both.
  const Word b1 = ToWord(refs.find("b.gif")), b2 = ToWord(refs.find("B.GIF"));
  TMemEdit e(refs, 0, 0);
  FindNextLinkInEdit(e, "b.gif");
  EXPECT_EQ(Of(e), (State{refs, b1, 5}));
  // Runs on the same control without resetting it: the selection left by the first call is where
  // this one continues.
  FindNextLinkInEdit(e, "b.gif");
  EXPECT_EQ(Of(e), (State{refs, b2, 5}));
}

TEST(EditOpsReplaceAll, Cases) {
  struct Case {
    State before;
    const char* find;
    const char* repl;
    const char* after;
  };
  // Hits are taken from left to right without overlap, so "aaa" gives "ba". Inserted text is not
  // searched again, which is why replacing "abc" by "abcabc" ends after one hit.
  const Case cases[] = {
      {{"a b a", 0, 0}, "a", "aa", "aa b aa"},
      {{"Abc abc ABC", 0, 0}, "abc", "x", "x x x"},
      {{"aaa", 0, 0}, "aa", "b", "ba"},
      {{"@@1@@2", 0, 0}, "@@", "", "12"},
      {{"abc abc", 0, 3}, "abc", "x", "x x"},    // the selection is FindS: replaced first
      {{"abc abc", 0, 3}, "ABC", "x", "abc x"},  // differs exactly: the search goes past it
      {{"abc abc", 4, 0}, "abc", "x", "abc x"},  // occurrences before the caret stay
      {{"keep this", 0, 4}, "zz", "x", "keep this"},
      {{"keep this", 0, 4}, "", "x", "keep this"},
      {{"abc", 0, 0}, "abc", "abcabc", "abcabc"},
  };
  for (const Case& c : cases) {
    TMemEdit e(c.before.text, c.before.start, c.before.length);
    ReplaceAllInEdit(e, c.find, c.repl);
    EXPECT_EQ(e.GetText(), c.after) << c.before << " " << c.find << " -> " << c.repl;
  }
}

// The replace dialog's Replace All: what Find Next selected counts as an occurrence whatever
// its case, but only when the whole selection is the find text.
TEST(EditOpsReplaceAll, FromSelectionIgnoringCase) {
  struct Case {
    State before;
    const char* after;
  };
  // A selection that is not the find text is left whole, and the search goes on behind it:
  // "abcdef" keeps its abc. With the caret at 5, inside the second abc, only the one at 8 is
  // replaced.
  const Case cases[] = {
      {{"aBc abc", 0, 3}, "x x"},
      {{"abd abc", 0, 3}, "abd x"},
      {{"abcdef abc", 0, 6}, "abcdef x"},
      {{"abc abc abc", 5, 0}, "abc abc x"},
      {{"ab", 0, 2}, "ab"},
  };
  for (const Case& c : cases) {
    TMemEdit e(c.before.text, c.before.start, c.before.length);
    ReplaceAllFromSelection(e, "ABC", "x");
    EXPECT_EQ(e.GetText(), c.after) << c.before;
  }
}

// However many occurrences, the text changes once.
TEST(EditOpsReplaceAll, CaretEndsAfterTheLastReplacement) {
  // The caret is counted in the new text: x, two dashes, y and two dashes put it at 6. Without a
  // hit the control keeps even its selection, as the second control shows.
  TMemEdit e("x<M>y<M>z");
  ReplaceAllInEdit(e, "<M>", "--");
  EXPECT_EQ(Of(e), (State{"x--y--z", 6, 0}));
  EXPECT_EQ(e.replacements, 1);
  TMemEdit none("abc", 1, 1);
  ReplaceAllInEdit(none, "q", "r");
  EXPECT_EQ(Of(none), (State{"abc", 1, 1}));
}

TEST(EditOpsControl, PPCharToAndFromControl) {
  TMemEdit e("line 1\r\nline \xE9", 3, 2);
  // Starts with other text to show that copying replaces it. The control's selection 3+2 plays no
  // part: the whole text is taken.
  PPChar p = PPChar::CreateFromText("old");
  p.CopyFromControl(e);
  EXPECT_EQ(p.View(), "line 1\r\nline \xE9");

  TMemEdit target("previous", 2, 2);
  PPChar::CreateFromText("new text").CopyToControl(target);
  EXPECT_EQ(Of(target), (State{"new text", 0, 0}));
  PPChar().CopyToControl(target);
  EXPECT_EQ(target.GetText(), "");

  // One character over the limit. The failed copy must leave p with the text of the earlier one,
  // so the buffer may not be changed before the length is known to fit.
  TMemEdit huge(std::string(PPChar::MaxLength + 1, 'h'));
  EXPECT_THROW(p.CopyFromControl(huge), EIntOverflow);
  EXPECT_EQ(p.View(), "line 1\r\nline \xE9");
}
