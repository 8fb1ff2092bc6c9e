// The editor pane with UTF-8 pages: what it shows, the bytes it gives back, byte offsets,
// inserted text, undo steps and colouring.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextLayout>

#include "platform/core/charset.h"
#include "platform/ui/htmlcolor.h"
#include "platform/ui/memo.h"
#include "text/editops.h"

namespace {

constexpr const char* kHead = "<meta charset=\"utf-8\">\r\n";

void TypeText(QWidget& w, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
  QApplication::sendEvent(&w, &press);
}

QString Shown(const TMemo& memo) {
  return memo.document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

}  // namespace

// Each page: what the pane shows, its bytes back unchanged, and its bytes after an e acute
// typed at the end.
TEST(MemoUtf8, PagesShowAndComeBackByteForByte) {
  const struct {
    std::string page;
    QString shown;
    std::string typedTail;  // the bytes of the typed e acute
  } cases[] = {
      {std::string(kHead) + "caf\xC3\xA9", QString::fromUtf8("caf\u00E9"), "\xC3\xA9"},
      {"\xEF\xBB\xBF"
       "caf\xC3\xA9\n",
       QString::fromUtf8("\uFEFFcaf\u00E9\n"), "\xC3\xA9"},
      {"<p>caf\xC3\xA9</p>\r\n", QString::fromUtf8("<p>caf\u00C3\u00A9</p>\n"), "\xE9"},
      {std::string(kHead) + "a\xE9"
                            "b\x96\xC3",
       QString(), "\xC3\xA9"},  // bytes outside UTF-8
      {std::string(kHead) + "x\ny\rz\r\n\xE2\x80\x93", QString(), "\xC3\xA9"},  // mixed ends
      {std::string(kHead) + "\xF0\x9F\x98\x80", QString(), "\xC3\xA9"},
  };
  TMemo memo;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    memo.SetText(c.page);
    EXPECT_EQ(memo.IsUtf8(), DeclaresUtf8(c.page));
    if (!c.shown.isEmpty()) {
      EXPECT_EQ(Shown(memo).right(c.shown.size()), c.shown);
    }
    EXPECT_EQ(memo.GetText(), c.page);
    EXPECT_EQ(memo.GetTextLen(), c.page.size());
    memo.SetSelStart(static_cast<Word>(c.page.size()));
    TypeText(memo, QString::fromUtf8("\xC3\xA9"));
    EXPECT_EQ(memo.GetText(), c.page + c.typedTail);
    EXPECT_EQ(memo.GetSelStart(), c.page.size() + c.typedTail.size());
  }
}

TEST(MemoUtf8, BytesOutsideUtf8ShowAsWindows1252AndStayBytes) {
  TMemo memo;
  const std::string page = std::string(kHead) +
                           "a\xE9"
                           "b\x96";
  memo.SetText(page);
  EXPECT_TRUE(Shown(memo).endsWith(QString::fromUtf8("a\u00E9b\u2013")));
  // A character typed right after a kept byte is UTF-8, not a kept byte.
  memo.SetSelStart(static_cast<Word>(page.size() - 2));
  TypeText(memo, QString::fromUtf8("\u00E9"));
  EXPECT_EQ(memo.GetText(), std::string(kHead) +
                                "a\xE9\xC3\xA9"
                                "b\x96");
}

TEST(MemoUtf8, SelectionOffsetsCountBytes) {
  TMemo memo;
  const std::string page = std::string(kHead) + "\xC3\xA9\xE2\x80\x93x\r\n\xF0\x9F\x98\x80y";
  memo.SetText(page);
  const Word head = static_cast<Word>(std::string(kHead).size());
  memo.SetSelStart(head + 5);  // after the e acute (2) and the en dash (3)
  memo.SetSelLength(1);
  EXPECT_EQ(memo.GetSelText(), "x");
  memo.SetSelStart(head + 8);  // the next line: the four-byte character, then y
  memo.SetSelLength(5);
  EXPECT_EQ(memo.GetSelText(), "\xF0\x9F\x98\x80y");
  EXPECT_EQ(memo.GetSelStart(), head + 8);
  EXPECT_EQ(memo.GetSelLength(), 5);
  memo.SetSelStart(head + 1);  // inside the e acute: before it
  EXPECT_EQ(memo.GetSelStart(), head);
  memo.SetSelStart(head);
  memo.SetSelLength(static_cast<Word>(page.size() - head));
  EXPECT_EQ(memo.GetSelText(), page.substr(head));
}

// A tag with an en dash from the Windows-1252 tag texts goes in as the page's own bytes.
TEST(MemoUtf8, InsertedTextTakesThePagesCharacterSet) {
  for (const bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8);
    TMemo memo;
    const std::string page = std::string(utf8 ? kHead : "") + "word";
    memo.SetText(page);
    memo.SetSelStart(static_cast<Word>(page.size() - 4));
    memo.SetSelLength(4);
    WrapSelection(memo, AnsiToPageText("<b>\x96", utf8), "</b>");
    const std::string dash = utf8 ? "\xE2\x80\x93" : "\x96";
    EXPECT_EQ(memo.GetText(), page.substr(0, page.size() - 4) + "<b>" + dash + "word</b>");
    EXPECT_EQ(memo.GetSelText(), "word");
    EXPECT_EQ(Shown(memo).right(12), QString::fromUtf8("<b>\u2013word</b>"));
  }
}

TEST(MemoUtf8, NewTextStartsAFreshUndoHistory) {
  TMemo memo;
  memo.SetText("page one");
  memo.SetSelStart(8);
  TypeText(memo, QStringLiteral("!"));
  memo.SetText("page two");
  EXPECT_FALSE(memo.document()->isUndoAvailable());
  memo.undo();
  EXPECT_EQ(memo.GetText(), "page two");
}

TEST(MemoUtf8, ReplaceAllIsOneUndoStep) {
  TMemo memo;
  memo.SetText("a-a-a");
  ReplaceAllInEdit(memo, "A", "bb");
  EXPECT_EQ(memo.GetText(), "bb-bb-bb");
  memo.undo();
  EXPECT_EQ(memo.GetText(), "a-a-a");
}

// Each role of a line of HTML takes its own colour; a comment runs over lines.
TEST(MemoUtf8, MarkupIsColouredByRole) {
  TMemo memo;
  memo.SetText("<a href=\"x.htm\" id=top>&amp; <!-- one\r\ntwo --> <!DOCTYPE html>");
  const auto* hl = memo.findChild<THtmlHighlighter*>();
  ASSERT_NE(hl, nullptr);
  const auto colourAt = [&](int block, int pos) {
    const QTextBlock b = memo.document()->findBlockByNumber(block);
    for (const QTextLayout::FormatRange& r : b.layout()->formats())
      if (pos >= r.start && pos < r.start + r.length) return r.format.foreground().color();
    return QColor();
  };
  using R = THtmlHighlighter;
  const struct {
    int block, pos;
    R::TRole role;
  } cases[] = {{0, 1, R::Tag},       {0, 3, R::AttrName},   {0, 9, R::AttrValue},
               {0, 16, R::AttrName}, {0, 19, R::AttrValue}, {0, 23, R::Entity},
               {0, 30, R::Comment},  {1, 1, R::Comment},    {1, 9, R::Declaration}};
  for (const auto& c : cases)
    EXPECT_EQ(colourAt(c.block, c.pos), hl->Format(c.role).foreground().color())
        << c.block << ":" << c.pos;
  EXPECT_EQ(colourAt(0, 28), QColor());  // the space between the entity and the comment
  std::vector<QColor> distinct;
  for (int r = 0; r < R::RoleCount; ++r) {
    const QColor col = hl->Format(static_cast<R::TRole>(r)).foreground().color();
    if (std::find(distinct.begin(), distinct.end(), col) == distinct.end()) distinct.push_back(col);
  }
  EXPECT_GE(distinct.size(), 5u);  // the declaration shares the tag's colour, in bold
  EXPECT_FALSE(memo.GetModified());
}

// Values are values however they are written: in single quotes (over lines too), bare, or
// after blanks around the "=".
TEST(MemoUtf8, SingleQuotedAndBareValuesAreColouredAsValues) {
  TMemo memo;
  memo.SetText(
      "<a href='x.htm' title = one onclick='f(\"a>b\")' w=50%>t</a>\r\n"
      "<img alt='two\r\nlines' src=pics/a.gif>");
  const auto* hl = memo.findChild<THtmlHighlighter*>();
  ASSERT_NE(hl, nullptr);
  const auto roleAt = [&](int block, int pos) {
    const QTextBlock b = memo.document()->findBlockByNumber(block);
    for (const QTextLayout::FormatRange& r : b.layout()->formats())
      if (pos >= r.start && pos < r.start + r.length)
        for (int k = 0; k < THtmlHighlighter::RoleCount; ++k)
          if (r.format == hl->Format(static_cast<THtmlHighlighter::TRole>(k))) return k;
    return -1;
  };
  const std::string first = "<a href='x.htm' title = one onclick='f(\"a>b\")' w=50%>t</a>";
  const auto at = [&](const char* what) { return static_cast<int>(first.find(what)); };
  const int value = THtmlHighlighter::AttrValue;
  for (const char* v : {"'x.htm'", "x.htm", "one", "'f(", "a>b", "50%"})
    EXPECT_EQ(roleAt(0, at(v)), value) << v;
  EXPECT_EQ(roleAt(0, at("title")), THtmlHighlighter::AttrName);
  EXPECT_EQ(roleAt(0, at("onclick")), THtmlHighlighter::AttrName);
  EXPECT_EQ(roleAt(0, at(">t")), THtmlHighlighter::Tag);
  EXPECT_EQ(roleAt(0, at("t</a>")), -1);
  EXPECT_EQ(roleAt(2, 0), value);   // "lines'", the quoted value's second line
  EXPECT_EQ(roleAt(2, 11), value);  // pics/a.gif
}

TEST(MemoUtf8, ColoursFollowALightOrDarkBase) {
  TMemo memo;
  const auto* hl = memo.findChild<THtmlHighlighter*>();
  for (const QColor base : {QColor(Qt::white), QColor(30, 30, 30)}) {
    QPalette p = memo.palette();
    p.setColor(QPalette::Base, base);
    memo.setPalette(p);
    const float tag = hl->Format(THtmlHighlighter::Tag).foreground().color().lightnessF();
    EXPECT_GT(std::abs(tag - base.lightnessF()), 0.3f);
  }
}
