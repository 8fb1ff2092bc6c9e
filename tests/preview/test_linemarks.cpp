// Line marks: each start tag carries its line, counted as the editor pane counts lines; what the
// browser reads as text, comments and declarations are left alone.
#include <gtest/gtest.h>

#include <string>

#include "preview/engine/linemarks.h"

namespace {

// Builds the attribute that MarkLines is expected to put right behind a start tag's name, so that
// the tables can spell out whole marked pages. Lines count from 0: M(2) gives
// data-zendrel-line="2" with a space in front, which parts it from the name.
std::string M(int line) {
  return " data-zendrel-line=\"" + std::to_string(line) + "\"";
}

TEST(LineMarks, StartTagsCarryTheirLine) {
  const struct {
    const char* why;
    std::string page, marked;
  } cases[] = {
      {"one tag", "<p>a</p>", "<p" + M(0) + ">a</p>"},
      {"CR LF, LF and a lone CR each end a line", "<html>\r\n<body>\n<p>\r<b>x</b>",
       "<html" + M(0) + ">\r\n<body" + M(1) + ">\n<p" + M(2) + ">\r<b" + M(3) + ">x</b>"},
      {"the name's case is kept, attributes follow the mark", "<A HREF=x>",
       "<A" + M(0) + " HREF=x>"},
      {"an empty element's slash stays last", "<br/><img src=a />",
       "<br" + M(0) + "/><img" + M(0) + " src=a />"},
      {"a '>' in a quoted value does not end the tag", "<a title=\"a>b\" alt='c>d'>t</a>\n<i>",
       "<a" + M(0) + " title=\"a>b\" alt='c>d'>t</a>\n<i" + M(1) + ">"},
      {"line ends inside a tag count", "<p\nclass=x>\n<b>",
       "<p" + M(0) + "\nclass=x>\n<b" + M(2) + ">"},
      {"comments, declarations and end tags are left alone",
       "<!DOCTYPE html><?xml x?><!-- <p>\n --></p>\n<p>",
       "<!DOCTYPE html><?xml x?><!-- <p>\n --></p>\n<p" + M(2) + ">"},
      {"a '<' of the text is text", "a < b <3 <", "a < b <3 <"},
      {"a script's text is left alone, its end found in any case",
       "<script>if (a<b) x=\"<p>\";\n</SCRIPT >\n<p>",
       "<script" + M(0) + ">if (a<b) x=\"<p>\";\n</SCRIPT >\n<p" + M(2) + ">"},
      {"so is a text area's and a title's", "<title><b></title><textarea><i></textarea>",
       "<title" + M(0) + "><b></title><textarea" + M(0) + "><i></textarea>"},
      {"a name that only starts like a text element's is none", "<scripts><b>",
       "<scripts" + M(0) + "><b" + M(0) + ">"},
      {"a style without its end tag keeps the rest", "<style>p{}<b>", "<style" + M(0) + ">p{}<b>"},
      {"after plaintext everything is text", "<plaintext><p>\n<b>",
       "<plaintext" + M(0) + "><p>\n<b>"},
      {"a tag cut off by the page's end", "<p class=\"x", "<p" + M(0) + " class=\"x"},
  };
  for (const auto& c : cases) EXPECT_EQ(MarkLines(c.page), c.marked) << c.why;
}

TEST(LineMarks, BytesBeyondAsciiPassUnchanged) {
  // The first two high bytes form a whole UTF-8 character; E9 80 is a three-byte sequence cut
  // short. Both must come out byte for byte, so a conversion that replaces broken sequences would
  // fail here.
  const std::string page = "<p>caf\xC3\xA9 \xE9\x80</p>";
  EXPECT_EQ(MarkLines(page), "<p" + M(0) + ">caf\xC3\xA9 \xE9\x80</p>");
}

}  // namespace
