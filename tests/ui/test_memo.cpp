// The editor pane: byte-exact text, byte offsets, typed and pasted input, undo, limits, view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include "platform/core/errors.h"
#include "platform/ui/memo.h"
#include "tests/uisupport/scripted.h"
#include "text/editops.h"

namespace {

void TypeText(QWidget& w, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
  QApplication::sendEvent(&w, &press);
}

std::string AllBytes() {
  std::string s;
  for (int b = 1; b < 256; ++b) s += static_cast<char>(b);
  return s;
}

}  // namespace

TEST(Memo, TextComesBackByteForByte) {
  const std::string cases[] = {
      AllBytes(),
      "",
      "a\r\nb\nc\rd",
      "\r\n\r\n",
      "\n\r",
      "\r\r\n\n",
      "x\r",
      "one\ntwo\nthree\r\nfour\rfive\n",
      "non\xA0"
      "breaking\xA0\r\n\xA0",
      "\x81\x8D\x8F\x90\x9D\x80\x9F",
  };
  TMemo memo;
  for (const std::string& text : cases) {
    memo.SetText(text);
    EXPECT_EQ(memo.GetText(), text);
    EXPECT_EQ(memo.GetTextLen(), text.size());
    memo.SetSelStart(0);
    memo.SetSelLength(static_cast<Word>(text.size()));
    EXPECT_EQ(memo.GetSelText(), text);
    EXPECT_EQ(memo.GetSelStart(), 0);
    EXPECT_EQ(memo.GetSelLength(), text.size());
  }
}

TEST(Memo, SetTextPutsTheCaretAtTheStartAndClearsTheModifiedMark) {
  TMemo memo;
  memo.SetText("abc");
  memo.SetSelStart(2);
  memo.SetSelText("x");
  EXPECT_TRUE(memo.GetModified());
  memo.SetText("line\r\nline");
  EXPECT_EQ(memo.GetSelStart(), 0);
  EXPECT_EQ(memo.GetSelLength(), 0);
  EXPECT_FALSE(memo.GetModified());
}

TEST(Memo, OffsetsCountBytesOfEveryLineEnd) {
  // Mixed line ends, CR LF only, LF only: each way of mapping offsets.
  for (const std::string text :
       {"ab\r\ncd\nef\rgh\r\n\r\nij", "ab\r\ncd\r\n\r\nef\r\n", "ab\ncd\n\nef\n"}) {
    TMemo memo;
    memo.SetText(text);
    // Every offset that does not split a CR LF selects exactly the bytes from there.
    for (std::size_t start = 0; start <= text.size(); ++start) {
      if (start > 0 && text[start - 1] == '\r' && start < text.size() && text[start] == '\n')
        continue;
      memo.SetSelStart(static_cast<Word>(start));
      EXPECT_EQ(memo.GetSelStart(), start);
      for (std::size_t len : {std::size_t{1}, std::size_t{3}}) {
        std::size_t end = std::min(start + len, text.size());
        if (end < text.size() && text[end - 1] == '\r' && text[end] == '\n') ++end;
        memo.SetSelStart(static_cast<Word>(start));
        memo.SetSelLength(static_cast<Word>(end - start));
        EXPECT_EQ(memo.GetSelText(), text.substr(start, end - start)) << start << "+" << len;
        EXPECT_EQ(memo.GetSelLength(), end - start);
      }
    }
    // Past the end stands at the end.
    memo.SetSelStart(static_cast<Word>(text.size() + 5));
    EXPECT_EQ(memo.GetSelStart(), text.size());
  }
  // An offset between CR and LF stands at the end of the line.
  TMemo memo;
  memo.SetText("ab\r\ncd");
  memo.SetSelStart(3);
  EXPECT_EQ(memo.GetSelStart(), 2);
}

TEST(Memo, TypedLineBreakTakesTheDominantLineEnd) {
  struct Case {
    std::string text;
    Word caret;
    std::string expected;
  } cases[] = {
      {"a\nb\nc\r\nd", 1, "a\n\nb\nc\r\nd"},
      {"x", 1, "x\r\n"},
      {"p\rq\rr\r\ns", 0, "\rp\rq\rr\r\ns"},
      // Splitting a line whose end differs keeps that end after the second half.
      {"a\nbc\r\nd\n", 3, "a\nb\nc\r\nd\n"},
  };
  TMemo memo;
  for (const Case& c : cases) {
    memo.SetText(c.text);
    memo.SetSelStart(c.caret);
    QTest::keyClick(&memo, Qt::Key_Return);
    EXPECT_EQ(memo.GetText(), c.expected) << c.text;
    EXPECT_EQ(memo.GetSelStart(), c.caret + (c.expected.size() - c.text.size()));
  }
}

TEST(Memo, JoiningLinesKeepsTheSecondLinesEnd) {
  TMemo memo;
  memo.SetText("a\nbc\r\nd\ne");
  memo.SetSelStart(6);  // start of "d"
  QTest::keyClick(&memo, Qt::Key_Backspace);
  EXPECT_EQ(memo.GetText(), "a\nbcd\ne");
  memo.SetSelStart(1);  // end of "a"
  QTest::keyClick(&memo, Qt::Key_Delete);
  EXPECT_EQ(memo.GetText(), "abcd\ne");
}

TEST(Memo, CharactersOutsideTheCodePageEnterAsReferences) {
  TMemo memo;
  memo.SetText("<>");
  memo.SetSelStart(1);
  TypeText(memo, QString::fromUtf8("\xE2\x82\xAC"));      // euro sign: byte 0x80
  TypeText(memo, QString::fromUtf8("\xE4\xB8\xAD"));      // U+4E2D
  TypeText(memo, QString::fromUtf8("\xF0\x9F\x98\x80"));  // U+1F600, a surrogate pair
  TypeText(memo, QString::fromUtf8("\xC3\xA9"));          // e acute: byte 0xE9
  EXPECT_EQ(memo.GetText(), "<\x80&#20013;&#128512;\xE9>");
  EXPECT_EQ(memo.GetSelStart(), memo.GetTextLen() - 1);
}

TEST(Memo, SetSelTextIsOneUndoableStep) {
  TMemo memo;
  memo.SetText("hello world\r\nend");
  memo.SetSelStart(6);
  memo.SetSelLength(5);
  memo.SetSelText("a\r\nb\nc");
  EXPECT_EQ(memo.GetText(), "hello a\r\nb\nc\r\nend");
  EXPECT_EQ(memo.GetSelStart(), 6 + 6);
  EXPECT_EQ(memo.GetSelLength(), 0);
  EXPECT_TRUE(memo.GetModified());
  memo.undo();
  EXPECT_EQ(memo.GetText(), "hello world\r\nend");
  memo.redo();
  EXPECT_EQ(memo.GetText(), "hello a\r\nb\nc\r\nend");
}

TEST(Memo, ClipboardRoundTripKeepsBytes) {
  TMemo memo;
  const std::string text = "x\xA0y\rz\r\n\x81";
  memo.SetText(text);
  memo.SetSelStart(0);
  memo.SetSelLength(static_cast<Word>(text.size()));
  memo.CutToClipboard();
  EXPECT_EQ(memo.GetText(), "");
  memo.PasteFromClipboard();
  memo.PasteFromClipboard();
  EXPECT_EQ(memo.GetText(), text + text);
  QApplication::clipboard()->setText(QString::fromUtf8("\xE2\x80\x94-\xE2\x86\x92"));
  memo.PasteFromClipboard();
  EXPECT_EQ(memo.GetText(), text + text + "\x97-&#8594;");
}

TEST(Memo, TextNeverPassesTheSizeLimit) {
  TMemo memo;
  const std::string full(TMemo::kMaxText, 'a');
  EXPECT_THROW(memo.SetText(full + "a"), EIntOverflow);
  memo.SetText("kept");
  EXPECT_THROW(memo.SetText(full + "a"), EIntOverflow);
  EXPECT_EQ(memo.GetText(), "kept");

  memo.SetText(full);
  EXPECT_EQ(memo.GetTextLen(), 65534);
  // The program's own insertions raise and leave the pane as it was.
  memo.SetSelStart(10);
  EXPECT_THROW(memo.SetSelText("x"), EIntOverflow);
  EXPECT_THROW(WrapSelection(memo, "<B>", "</B>"), EIntOverflow);
  EXPECT_EQ(memo.GetText(), full);
  EXPECT_EQ(memo.GetSelStart(), 10);
  EXPECT_FALSE(memo.GetModified());
  memo.SetSelLength(2);
  memo.SetSelText("\r\n");
  EXPECT_EQ(memo.GetTextLen(), 65534);
  memo.undo();
  memo.SetSelStart(10);
  TypeText(memo, QStringLiteral("b"));
  QTest::keyClick(&memo, Qt::Key_Return);
  EXPECT_EQ(memo.GetText(), full);
  EXPECT_EQ(Script().beeps, 2);
  // Replacing a selection by text of the same size is still allowed.
  memo.SetSelLength(1);
  TypeText(memo, QStringLiteral("b"));
  EXPECT_EQ(memo.GetText()[10], 'b');
}

TEST(Memo, FirstVisibleLineAndLineScroll) {
  TMemo memo;
  memo.resize(300, 200);
  memo.show();
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line\r\n";
  memo.SetText(text);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
  EXPECT_EQ(memo.GetFirstVisibleLine(), 0);
  memo.LineScroll(10);
  EXPECT_EQ(memo.GetFirstVisibleLine(), 10);
  memo.LineScroll(-3);
  EXPECT_EQ(memo.GetFirstVisibleLine(), 7);
  EXPECT_EQ(memo.LineCount(), 201);
}

TEST(Memo, FontColourAndModifiedMark) {
  TMemo memo;
  const QColor old = memo.FontColor();
  memo.SetFontColor(Qt::white);
  EXPECT_EQ(memo.FontColor(), QColor(Qt::white));
  memo.SetFontColor(old);
  EXPECT_EQ(memo.FontColor(), old);
  memo.SetModified(true);
  EXPECT_TRUE(memo.GetModified());
  memo.SetModified(false);
  EXPECT_FALSE(memo.GetModified());
}

TEST(Memo, EditorOperationsOnTheRealPane) {
  TMemo memo;
  memo.SetText("<P>\r\nabc ABC\r\nAbc");
  FindNextInEdit(memo, "abc");
  EXPECT_EQ(memo.GetSelStart(), 5);
  FindNextInEdit(memo, "abc");
  EXPECT_EQ(memo.GetSelStart(), 9);
  FindNextInEdit(memo, "abc");
  EXPECT_EQ(memo.GetSelStart(), 14);
  EXPECT_EQ(memo.GetSelText(), "Abc");
  FindNextInEdit(memo, "abc");
  EXPECT_EQ(memo.GetSelStart(), 14);

  WrapSelection(memo, "<B>", "</B>");
  EXPECT_EQ(memo.GetText(), "<P>\r\nabc ABC\r\n<B>Abc</B>");
  EXPECT_EQ(memo.GetSelText(), "Abc");
  CaretToStart(memo);
  EXPECT_EQ(memo.GetSelStart(), 0);
  EXPECT_EQ(memo.GetSelLength(), 0);

  memo.SetSelStart(9);
  ReplaceAllInEdit(memo, "ABC", "x\r\ny");
  EXPECT_EQ(memo.GetText(), "<P>\r\nabc x\r\ny\r\n<B>x\r\ny</B>");
}
