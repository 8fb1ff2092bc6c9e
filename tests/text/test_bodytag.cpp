// A new BODY tag that keeps the old tag's attributes its writer does not set.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "text/bodytag.h"

namespace {

// Names the caller hands over as owned by the tag's writer. An old attribute with one of these
// names is dropped even if the new tag does not write it, and case is ignored: bgcolor and BgColor
// both match BGCOLOR.
constexpr std::array<std::string_view, 4> kBackground = {"BACKGROUND", "TEXT", "LINK", "BGCOLOR"};

TEST(BodyTag, KeepsTheAttributesTheNewTagLeavesAlone) {
  struct TCase {
    const char* oldTag;
    const char* newTag;
    const char* expected;
  };
  // The list is not the only reason to drop an attribute: id is not in it, yet the old id=a gives
  // way to the id=b that the new tag already has.
  const TCase cases[] = {
      {"body bgcolor=\"#fff\" onload=\"init()\" class=x", "BODY", "BODY onload=\"init()\" class=x"},
      {"BODY TEXT=\"#000000\" link='#00f' BgColor=red BACKGROUND=\"a b.gif\"", "BODY", "BODY"},
      {"body vlink=\"#800080\" alink = \"#f00\"", "BODY TEXT=\"#FF0000\"",
       "BODY TEXT=\"#FF0000\" vlink=\"#800080\" alink = \"#f00\""},
      // over several lines: each kept attribute whole, on the tag's one line
      {"body\r\nonload=\"a b\"\r\n\tbgcolor=\"x\"", "BODY", "BODY onload=\"a b\""},
      {"body nowrap data-x='a \"b\" c' text", "BODY", "BODY nowrap data-x='a \"b\" c'"},
      {"body onload=\"unclosed", "BODY", "BODY onload=\"unclosed"},
      {"body id=a", "BODY id=b", "BODY id=b"},
      {"body = x", "BODY", "BODY = x"},
      {"body", "BODY BGCOLOR=\"#FFFFCC\"", "BODY BGCOLOR=\"#FFFFCC\""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(KeepOtherAttributes(c.oldTag, c.newTag, kBackground), c.expected) << c.oldTag;
}

TEST(BodyTag, AttributesKeepTheirNameAndTextAsWritten) {
  // The leading tag name is skipped, so four attributes remain. The blanks around an equals sign
  // belong to the attribute's text but not to its name.
  const auto attrs = TagAttributes("body  a=1 b = \"x y\" c d='q'");
  ASSERT_EQ(attrs.size(), 4u);
  EXPECT_EQ(attrs[0].name, "a");
  EXPECT_EQ(attrs[1].name, "b");
  EXPECT_EQ(attrs[1].text, "b = \"x y\"");
  EXPECT_EQ(attrs[2].text, "c");
  EXPECT_EQ(attrs[3].text, "d='q'");
}

}  // namespace
