// The markup check over a page's text: what the checker reports for each kind of fault, where,
// at which level, and what the two choices keep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/markup.h"
#include "check/place.h"

namespace {

constexpr const char* kHead = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n";

struct TCase {
  const char* name;
  std::string body;  // the page's third line on
  std::string want;  // "LINE:COL level: text" of the one message expected first
};

std::string Describe(const TMarkupMessage& m) {
  return std::to_string(m.line) + ":" + std::to_string(m.column) + " " + MarkupText(m);
}

TEST(MarkupCheck, ReportsEachKindOfFaultAtItsPlace) {
  const std::vector<TCase> cases = {
      {"misnested", "<p>a <b>b <i>c</b> d</i></p>",
       "3:11 warning: replacing unexpected b with </b>"},
      {"unclosed", "<div>open\n<p>x</p>", "3:1 warning: missing </div>"},
      {"unknown element", "<p><foo>x</foo></p>", "3:4 error: <foo> is not recognized!"},
      {"unknown attribute", "<p bogus=\"1\">x</p>",
       "3:1 warning: <p> proprietary attribute \"bogus\""},
      {"duplicate id", "<p id=\"a\">x</p>\n<p id=\"a\">y</p>",
       "4:1 warning: <p> anchor \"a\" already defined"},
      {"image without alt", "<img src=\"a.gif\">", "3:1 warning: <img> lacks \"alt\" attribute"},
      {"bad entity", "<p>fish &chips;</p>",
       "3:9 warning: unescaped & or unknown entity \"&chips\""},
      {"old element", "<blink>x</blink>", "3:1 warning: <blink> is not approved by W3C"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TMarkupMessage> found = CheckMarkup(kHead + c.body + "\n</body></html>\n");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(Describe(found.front()), c.want);
  }
  EXPECT_TRUE(CheckMarkup(std::string(kHead) + "<p>fine</p>\n</body></html>\n").empty());
}

// Misnested and unclosed elements are warnings: the errors-only choice leaves them out.
TEST(MarkupCheck, ChoicesKeepErrorsOrErrorsAndWarnings) {
  const std::string page =
      std::string(kHead) + "<p>a <b>b <i>c</b></i>\n<foo>x</foo>\n<div>\n</body></html>\n";
  std::vector<std::string> errors, all;
  for (const TMarkupMessage& m : CheckMarkup(page)) {
    if (Reports(TMarkupChoice::Errors, m)) errors.push_back(Describe(m));
    if (Reports(TMarkupChoice::ErrorsAndWarnings, m)) all.push_back(Describe(m));
    EXPECT_FALSE(Reports(TMarkupChoice::Off, m));
  }
  EXPECT_EQ(errors, (std::vector<std::string>{"4:1 error: <foo> is not recognized!"}));
  EXPECT_GE(all.size(), 4u);
  EXPECT_EQ(all.front(), "3:11 warning: replacing unexpected b with </b>");
  EXPECT_NE(std::find(all.begin(), all.end(), "5:1 warning: missing </div>"), all.end());
}

// Columns count characters of the page's character set; every kind of line end counts a line;
// a tab is one column. The line and column lead back to the byte offset of the tag.
TEST(MarkupCheck, LinesAndColumnsLeadToTheTag) {
  const struct {
    const char* name;
    std::string page;
  } pages[] = {
      {"CR LF, Windows-1252",
       "<!DOCTYPE html>\r\n<html><head><title>t</title></head><body>\r\n"
       "<p>\xE9\xE9\t<foo>x</foo></p></body></html>\r\n"},
      {"lone CR",
       "<!DOCTYPE html>\r<html><head><title>t</title></head><body>\r"
       "<p>\xE9\xE9\t<foo>x</foo></p></body></html>\r"},
      {"UTF-8",
       "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>t</title></head>"
       "<body>\n<p>\xC3\xA9\xC3\xA9\t<foo>x</foo></p></body></html>\n"},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.name);
    const std::vector<TMarkupMessage> found = CheckMarkup(p.page);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(Describe(found.front()), "3:7 error: <foo> is not recognized!");
    TPlaceFinder places(p.page);
    const std::size_t offset = places.OffsetOf(found.front().line, found.front().column);
    EXPECT_EQ(offset, p.page.find("<foo>"));
    EXPECT_EQ(TagAt(p.page, offset, 255), "<foo>");
  }
  // A byte order mark stands before the first column.
  const std::string marked = "\xEF\xBB\xBF<p>\xC3\xA9<foo>x</foo></p>\n";
  const std::vector<TMarkupMessage> found = CheckMarkup(marked);
  const auto foo = std::find_if(found.begin(), found.end(), [](const TMarkupMessage& m) {
    return m.level == TMarkupLevel::Error;
  });
  ASSERT_NE(foo, found.end());
  EXPECT_EQ(Describe(*foo), "1:5 error: <foo> is not recognized!");
  EXPECT_EQ(TPlaceFinder(marked).OffsetOf(foo->line, foo->column), marked.find("<foo>"));
}

TEST(MarkupCheck, PlaceFinderStaysInsideThePage) {
  const std::string page = "ab\r\ncd\n\xC3\xA9z";
  TPlaceFinder utf8Free(page);  // no UTF-8 declared: each byte is a character
  EXPECT_EQ(utf8Free.OffsetOf(1, 1), 0u);
  EXPECT_EQ(utf8Free.OffsetOf(1, 9), 2u);  // past the end of its line: the line's end
  EXPECT_EQ(utf8Free.OffsetOf(2, 2), 5u);
  EXPECT_EQ(utf8Free.OffsetOf(3, 2), 8u);
  EXPECT_EQ(utf8Free.OffsetOf(7, 1), page.size());
  EXPECT_EQ(TagAt("<p class=x", 0, 255), "<p class=x");
  EXPECT_EQ(TagAt("<p class=x>", 0, 4), "<p c");
  EXPECT_EQ(TagAt("text", 0, 255), "");
}

TEST(MarkupCheck, PagesOnManyThreadsGiveWhatEachGivesAlone) {
  std::vector<std::string> texts;
  for (int i = 0; i < 40; ++i)
    texts.push_back(std::string(kHead) + std::string(static_cast<std::size_t>(i), '\n') +
                    (i % 3 ? "<p><foo>x</foo>" : "<img src=a.gif>") + "\n</body></html>\n");
  const std::vector<std::string> before = texts;
  std::vector<std::string_view> views(texts.begin(), texts.end());
  const std::vector<std::vector<TMarkupMessage>> all = CheckMarkupOfPages(views, 4);
  ASSERT_EQ(all.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(all[i], CheckMarkup(texts[i])) << i;
  EXPECT_EQ(texts, before);  // the pages are only read
  EXPECT_TRUE(CheckMarkupOfPages({}, 4).empty());
}

}  // namespace
