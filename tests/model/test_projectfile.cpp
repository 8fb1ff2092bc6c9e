// The project file's line rules.
#include <gtest/gtest.h>

#include "model/projectfile.h"

namespace {

TEST(ModelProjectLines, LineRules) {
  using L = std::vector<std::string>;
  const std::string longLine(300, 'x');
  const std::pair<std::string, L> cases[] = {
      {"", {}},
      {"1", {"1"}},
      {"1\r\n", {"1"}},
      {"1\r\n\r\nb", {"1", "", "b"}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\nb\r\rc\n\r", {"a", "", "b", "", "c", ""}},
      {"a\r\n\nb", {"a", "", "b"}},
      {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
      {"a\r\nb\x1A"
       "c",
       {"a", "b"}},
      {"\x1A"
       "a",
       {}},
      {longLine + "\r\nz", {std::string(255, 'x'), "z"}},
  };
  for (const auto& [text, expected] : cases) {
    L got;
    for (const ShortString& s : SplitLines(text)) got.push_back(s.str());
    EXPECT_EQ(got, expected) << testing::PrintToString(text);
  }
}

TEST(ModelProjectLines, WritesUserAndPagesWithCrLf) {
  EXPECT_EQ(ProjectFileText(3, {"D:\\A.HTM", "D:\\B.HTM"}), "3\r\nD:\\A.HTM\r\nD:\\B.HTM\r\n");
  EXPECT_EQ(ProjectFileText(1, {}), "1\r\n");
}

}  // namespace
