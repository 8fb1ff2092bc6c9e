#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/ui/helpviewer.h"

namespace {

std::string ShippedHelpText() {
  std::ifstream in(ZENDREL_HELP_FILE, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> LinkTargets(const THelpTopic& t) {
  std::vector<std::string> out;
  for (const THelpParagraph& p : t.body)
    for (const THelpSpan& s : p.spans)
      if (!s.link.empty()) out.push_back(s.link);
  return out;
}

}  // namespace

TEST(HelpFile, ShippedFileHasContentsAndTheDialogContexts) {
  const THelpParseResult r = ParseHelpFile(ShippedHelpText());
  ASSERT_TRUE(r.ok()) << "line " << r.errorLine << ": " << r.error;
  const THelpTopic* contents = r.file.Find("contents");
  ASSERT_NE(contents, nullptr);
  ASSERT_NE(r.file.FindContext(19), nullptr);
  EXPECT_EQ(r.file.FindContext(19)->title, "User information");
  ASSERT_NE(r.file.FindContext(20), nullptr);
  EXPECT_EQ(r.file.FindContext(20)->title, "Programs");
  // Every other topic is reachable from the contents.
  const std::vector<std::string> listed = LinkTargets(*contents);
  for (const THelpTopic& t : r.file.topics) {
    if (&t == contents) continue;
    EXPECT_NE(std::find(listed.begin(), listed.end(), t.id), listed.end()) << t.id;
  }
}

TEST(HelpFile, TopicsParagraphsItemsAndLinks) {
  const THelpParseResult r = ParseHelpFile(
      "; comment\r\n"
      "\r\n"
      "@topic contents - Start here\r\n"
      "First line\r\n"
      "continues; see [[b]].\r\n"
      "\r\n"
      "- one [[b|item]]\r\n"
      "- two\r\n"
      "; a comment inside a topic\r\n"
      "@topic b 7 Second topic\n"
      "[[contents]]\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.file.topics.size(), 2u);
  const THelpTopic& a = r.file.topics[0];
  EXPECT_EQ(a.id, "contents");
  EXPECT_EQ(a.context, -1);
  EXPECT_EQ(a.title, "Start here");
  ASSERT_EQ(a.body.size(), 3u);
  EXPECT_FALSE(a.body[0].item);
  ASSERT_EQ(a.body[0].spans.size(), 3u);
  EXPECT_EQ(a.body[0].spans[0].text, "First line continues; see ");
  EXPECT_EQ(a.body[0].spans[1].link, "b");
  EXPECT_EQ(a.body[0].spans[1].text, "Second topic");  // a bare link shows the title
  EXPECT_EQ(a.body[0].spans[2].text, ".");
  EXPECT_TRUE(a.body[1].item);
  EXPECT_EQ(a.body[1].spans[1].text, "item");
  EXPECT_TRUE(a.body[2].item);
  EXPECT_EQ(a.body[2].spans[0].text, "two");
  EXPECT_EQ(r.file.FindContext(7), &r.file.topics[1]);
  EXPECT_EQ(r.file.FindContext(8), nullptr);
  EXPECT_EQ(r.file.topics[1].body[0].spans[0].text, "Start here");
}

TEST(HelpFile, MalformedFilesAreRefusedWithTheLine) {
  struct Case {
    const char* text;
    int line;
    const char* error;
  } cases[] = {
      {"", 1, "no contents topic"},
      {"@topic a - A\n", 2, "no contents topic"},
      {"hello\n@topic contents - C\n", 1, "text before the first topic"},
      {"@topic contents - C\n@topic contents - D\n", 2, "duplicate topic id"},
      {"@topic contents 3 C\n@topic b 3 D\n", 2, "duplicate context"},
      {"@topic contents x C\n", 1, "bad context number"},
      {"@topic contents 65536 C\n", 1, "bad context number"},
      {"@topic con/tents - C\n", 1, "bad topic id"},
      {"@topic contents -\n", 1, "topic without a title"},
      {"@topic contents - C\nsee [[b\n", 2, "unterminated link"},
      {"@topic contents - C\nsee [[|x]]\n", 2, "link without a topic"},
      {"@topic contents - C\n\nsee [[nowhere]]\n", 3, "link to an unknown topic: nowhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const THelpParseResult r = ParseHelpFile(c.text);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.errorLine, c.line);
  }
}
