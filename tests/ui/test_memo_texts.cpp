// The editor pane's texts and undo steps: a history per page shown, texts that change under a
// page replaced as one step, typing undone word by word.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include "platform/ui/memo.h"
#include "text/editops.h"

namespace {

void Undo(TMemo& memo, int times = 1) {
  for (int i = 0; i < times; ++i) QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
}

// The texts after each of Count undos, last first.
std::vector<std::string> Undone(TMemo& memo, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    Undo(memo);
    out.push_back(memo.GetText());
  }
  return out;
}

}  // namespace

TEST(MemoTexts, TypingIsUndoneWordByWord) {
  TMemo memo;
  memo.SetText("x");
  memo.SetSelStart(1);
  QTest::keyClicks(&memo, " one two  three");
  EXPECT_EQ(Undone(memo, 4), (std::vector<std::string>{"x one two  ", "x one ", "x ", "x"}));

  // A line break, a moved caret and a command each end the step typed before.
  memo.SetText("");
  QTest::keyClicks(&memo, "ab");
  QTest::keyClick(&memo, Qt::Key_Return);
  QTest::keyClicks(&memo, "cd");
  memo.SetSelStart(1);
  QTest::keyClicks(&memo, "e");
  memo.SetSelStart(static_cast<Word>(memo.GetTextLen()));
  memo.SetSelText("<b>");
  QTest::keyClicks(&memo, "f");
  ASSERT_EQ(memo.GetText(), "aeb\r\ncd<b>f");
  EXPECT_EQ(Undone(memo, 6), (std::vector<std::string>{"aeb\r\ncd<b>", "aeb\r\ncd", "ab\r\ncd",
                                                       "ab\r\n", "ab", ""}));

  // Typing after an undo starts a step of its own.
  memo.SetText("");
  QTest::keyClicks(&memo, "abc");
  Undo(memo);
  QTest::keyClicks(&memo, "de");
  Undo(memo);
  EXPECT_EQ(memo.GetText(), "");
}

TEST(MemoTexts, EachPageKeepsItsHistory) {
  TMemo memo;
  memo.ShowText(1, "page one");
  memo.SetSelStart(8);
  QTest::keyClicks(&memo, "A");
  memo.ShowText(2, "page two");
  memo.SetSelStart(8);
  QTest::keyClicks(&memo, "B");
  memo.ShowText(1, "page oneA");
  EXPECT_EQ(memo.ShownKey(), 1u);
  EXPECT_FALSE(memo.GetModified());
  EXPECT_EQ(memo.GetSelStart(), 0);
  EXPECT_EQ(Undone(memo, 2), (std::vector<std::string>{"page one", "page one"}));
  EXPECT_TRUE(memo.GetModified());
  memo.ShowText(2, "page twoB");
  EXPECT_EQ(Undone(memo, 2), (std::vector<std::string>{"page two", "page two"}));

  // A text of no page has a history of its own, fresh each time; the pages' stay.
  memo.SetText("none");
  EXPECT_EQ(memo.ShownKey(), 0u);
  EXPECT_FALSE(memo.document()->isUndoAvailable());
  memo.ShowText(1, "page one");
  QTest::keyClick(&memo, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(memo.GetText(), "page oneA");

  // A page forgotten, or all of them, starts afresh.
  memo.ForgetText(1);
  EXPECT_EQ(memo.ShownKey(), 0u);
  EXPECT_EQ(memo.GetText(), "");
  memo.ShowText(1, "page one");
  EXPECT_FALSE(memo.document()->isUndoAvailable());
  memo.ShowText(2, "page two");
  ASSERT_TRUE(memo.document()->isRedoAvailable());
  memo.ForgetAllTexts();
  memo.ShowText(2, "page two");
  EXPECT_FALSE(memo.document()->isRedoAvailable());
}

// A page's text changed under it (read back from its file, rewritten by a command) replaces
// what the pane held as one step, byte for byte either way.
TEST(MemoTexts, ChangedTextIsOneUndoableStep) {
  const std::string utf8 = "<meta charset=utf-8>";
  const struct {
    std::string before, after;
  } cases[] = {
      {"l1\r\nl2\r\nl3", "l1\r\nXX\r\nl3"},
      {"a\r\nb\r\nc", "a\r\nb\nc"},
      {"a\rb", "a\r\nb"},
      {"a\r\nb", "a\rb"},
      {"x\r\n", ""},
      {"", "y\r\n"},
      {"same start\r\nold", "same start\r\nnew\r\nmore\r\n"},
      {"\xA0\x81 old\r\n", "\xA0\x81 new\r\n"},
      {utf8 + "\xC3\xA9\xFF\r\n", utf8 + "\xC3\xA9\xFE\r\nz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before + " -> " + c.after);
    TMemo memo;
    QSignalSpy edited(&memo, &TMemo::Edited);
    memo.ShowText(7, c.before);
    memo.ShowText(7, c.after);
    EXPECT_EQ(memo.GetText(), c.after);
    EXPECT_EQ(memo.GetTextLen(), c.after.size());
    EXPECT_FALSE(memo.GetModified());
    EXPECT_EQ(edited.count(), 0);
    Undo(memo);
    EXPECT_EQ(memo.GetText(), c.before);
    EXPECT_TRUE(memo.GetModified());
    EXPECT_EQ(edited.count(), 1);
    QTest::keyClick(&memo, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(memo.GetText(), c.after);
  }
}

// Characters mean other bytes in another character set: such a text starts afresh.
TEST(MemoTexts, ChangedCharacterSetStartsAFreshHistory) {
  TMemo memo;
  memo.ShowText(3, "caf\xE9");
  memo.ShowText(3, "<meta charset=utf-8>caf\xC3\xA9");
  EXPECT_TRUE(memo.IsUtf8());
  EXPECT_FALSE(memo.document()->isUndoAvailable());
  EXPECT_EQ(memo.GetText(), "<meta charset=utf-8>caf\xC3\xA9");
}

// Redo gives back the steps undo took, one by one in the same steps: Ctrl+Y and Ctrl+Shift+Z.
TEST(MemoTexts, RedoGivesBackTheStepsUndoTook) {
  for (const Qt::KeyboardModifiers redo :
       {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
    TMemo memo;
    memo.SetText("alpha");
    memo.SetSelStart(5);
    QTest::keyClicks(&memo, " beta gamma");
    const std::vector<std::string> undone = Undone(memo, 3);
    EXPECT_EQ(undone, (std::vector<std::string>{"alpha beta ", "alpha ", "alpha"}));
    std::vector<std::string> redone;
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(&memo, redo == Qt::ControlModifier ? Qt::Key_Y : Qt::Key_Z, redo);
      redone.push_back(memo.GetText());
    }
    EXPECT_EQ(redone, (std::vector<std::string>{"alpha ", "alpha beta ", "alpha beta gamma"}));
  }
}
