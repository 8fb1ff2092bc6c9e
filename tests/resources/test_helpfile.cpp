// The help file's index, and the shipped help file: every topic renders with Qt's Markdown, its
// headings are the ones the index names, every link leads to a heading and every picture is
// one of the programs', the dialogs' contexts are there and the contents lists every topic.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/ui/helpindex.h"
#include "resources/pictures.h"

namespace {

std::string ShippedHelpText() {
  std::ifstream in(ZENDREL_HELP_FILE, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct TRendered {
  std::vector<std::string> headings;  // the text of each
  std::vector<std::string> links;     // every link's address
  std::vector<std::string> pictures;  // every picture's address
};

TRendered Render(const THelpTopic& topic) {
  QTextDocument doc;
  doc.setMarkdown(QString::fromStdString(topic.markdown));
  TRendered r;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (b.blockFormat().headingLevel() > 0) r.headings.push_back(b.text().toStdString());
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      if (f.isImageFormat()) r.pictures.push_back(f.toImageFormat().name().toStdString());
      if (f.isAnchor()) r.links.push_back(f.anchorHref().toStdString());
    }
  }
  return r;
}

}  // namespace

TEST(HelpIndex, TopicsSectionsIdsAndContexts) {
  const std::string text =
      "<!-- the file's own notes -->\r\n"
      "Before the first topic.\r\n"
      "# Start *here*\r\n"
      "Text.\r\n"
      "## The `--check` option\r\n"
      "```sh\r\n"
      "# not a heading: code\r\n"
      "```\r\n"
      "    # indented: code too\r\n"
      "#Not a heading\r\n"
      "## The `--check` option\r\n"
      "# Second topic ##\n"
      "<!-- context: 19 -->\n"
      "   ### Café & Co.\n"
      "<!-- context: 20 -->\n";
  const THelpIndex index = IndexHelp(text);
  ASSERT_EQ(index.topics.size(), 2u);
  const THelpTopic& a = index.topics[0];
  const THelpTopic& b = index.topics[1];
  std::vector<std::string> ids;
  for (const THelpTopic* t : {&a, &b})
    for (const THelpHeading& h : t->headings) ids.push_back(h.id + "/" + std::to_string(h.level));
  EXPECT_EQ(ids,
            (std::vector<std::string>{"start-here/1", "the---check-option/2",
                                      "the---check-option-1/2", "second-topic/1", "café--co/3"}));
  EXPECT_EQ(a.title(), "Start here");
  EXPECT_EQ(a.headings[1].title, "The --check option");
  EXPECT_EQ(b.title(), "Second topic");
  EXPECT_TRUE(a.markdown.starts_with("# Start *here*\r\n"));
  EXPECT_TRUE(a.markdown.ends_with("## The `--check` option\r\n"));
  EXPECT_TRUE(b.markdown.starts_with("# Second topic ##\n"));
  EXPECT_EQ(a.context, -1);
  EXPECT_EQ(b.context, 19);  // the first context line counts
  EXPECT_EQ(index.TopicOf("the---check-option-1"), &a);
  EXPECT_EQ(index.TopicOf("café--co"), &b);
  EXPECT_EQ(index.TopicOf("not-a-heading"), nullptr);
  EXPECT_EQ(index.FindContext(19), &b);
  EXPECT_EQ(index.FindContext(20), nullptr);
  EXPECT_TRUE(IndexHelp("No heading at all.\n").topics.empty());
  EXPECT_TRUE(IndexHelp("").topics.empty());
}

TEST(HelpIndex, HeadingIdsAreGitHubs) {
  const std::pair<const char*, const char*> cases[] = {
      {"Exit status", "exit-status"},
      {"FILE:/// address (works only on this machine)", "file-address-works-only-on-this-machine"},
      {"The summary: Project Info", "the-summary-project-info"},
      {"file outside the project's folders", "file-outside-the-projects-folders"},
      {"Cut, copy and paste", "cut-copy-and-paste"},
      {"  Blanks around  ", "blanks-around"},
      {"snake_case and-dashes 42", "snake_case-and-dashes-42"},
  };
  for (const auto& [title, id] : cases) EXPECT_EQ(HeadingId(title), id) << title;
}

TEST(HelpFile, ShippedTopicsRenderAndEveryLinkLeadsToAHeading) {
  const THelpIndex index = IndexHelp(ShippedHelpText());
  ASSERT_GE(index.topics.size(), 20u);
  std::size_t pictures = 0;
  for (const THelpTopic& t : index.topics) {
    const TRendered r = Render(t);
    pictures += r.pictures.size();
    // Each heading Qt shows takes the index's id, in order, so the two must agree.
    std::vector<std::string> titles;
    for (const THelpHeading& h : t.headings) titles.push_back(h.title);
    EXPECT_EQ(r.headings, titles) << t.id();
    for (const std::string& link : r.links) {
      ASSERT_TRUE(link.starts_with("#")) << t.id() << ": " << link;
      EXPECT_NE(index.TopicOf(link.substr(1)), nullptr) << t.id() << ": " << link;
    }
    // The programs' own pictures, which both programs carry.
    for (const std::string& picture : r.pictures) {
      ASSERT_TRUE(picture.starts_with("qrc:/bitmaps/")) << t.id() << ": " << picture;
      EXPECT_FALSE(LoadBitmap(picture.substr(13)).isNull()) << t.id() << ": " << picture;
    }
    for (const THelpHeading& h : t.headings)
      EXPECT_EQ(h.id, HeadingId(h.title)) << "a second heading \"" << h.title << "\"";
  }
  EXPECT_GE(pictures, 30u);  // the toolbar's buttons, the tag buttons and the link pictures
}

TEST(HelpFile, ShippedContentsListsEveryTopicAndTheDialogsHaveTheirContexts) {
  const THelpIndex index = IndexHelp(ShippedHelpText());
  ASSERT_FALSE(index.topics.empty());
  const std::vector<std::string> listed = Render(index.topics.front()).links;
  for (std::size_t i = 1; i < index.topics.size(); ++i)
    EXPECT_NE(std::find(listed.begin(), listed.end(), "#" + index.topics[i].id()), listed.end())
        << index.topics[i].id();
  ASSERT_NE(index.FindContext(19), nullptr);
  EXPECT_EQ(index.FindContext(19)->title(), "User information");
  ASSERT_NE(index.FindContext(20), nullptr);
  EXPECT_EQ(index.FindContext(20)->title(), "Programs");
}
