#include <gtest/gtest.h>

#include <string>

#include "platform/core/shortstr.h"

TEST(ShortString, EveryWayOfBuildingCutsAt255) {
  const std::string s300(300, 'x');
  const std::string s255(255, 'x');
  EXPECT_EQ(ShortString(s300).str(), s255);
  EXPECT_EQ(ShortString(s300.c_str()).str(), s255);
  EXPECT_EQ(ShortString(std::string_view(s300)).str(), s255);

  ShortString grown(std::string(250, 'a'));
  grown += "bcdefgh";
  EXPECT_EQ(grown.size(), 255u);
  EXPECT_EQ(grown.str().substr(250), "bcdef");
  grown += 'z';
  EXPECT_EQ(grown.size(), 255u);
  EXPECT_EQ(grown.back(), 'f');

  EXPECT_EQ((ShortString(std::string(200, 'a')) + std::string(100, 'b')).size(), 255u);
  EXPECT_EQ((std::string(200, 'a') + ShortString(std::string(100, 'b'))).size(), 255u);

  ShortString ins(std::string(254, 'a'));
  ins.insert(0, "XYZ");
  EXPECT_EQ(ins.size(), 255u);
  EXPECT_EQ(ins.str().substr(0, 4), "XYZa");

  ShortString r("abc");
  r.resize(400);
  EXPECT_EQ(r.size(), 255u);
  EXPECT_EQ(ShortString(nullptr).size(), 0u);
}

TEST(ShortString, CaseRulesFoldOnlyAToZ) {
  struct Case {
    char in, up;
  } cases[] = {{'a', 'A'}, {'z', 'Z'}, {'m', 'M'}, {'A', 'A'},       {'`', '`'},
               {'{', '{'}, {'@', '@'}, {'1', '1'}, {'\xE9', '\xE9'}, {'\xFF', '\xFF'}};
  for (const Case& c : cases) EXPECT_EQ(UpCaseChar(c.in), c.up) << int(c.in);

  EXPECT_EQ(UpperCaseAZ("abc\xE4\xE9z{`"), "ABC\xE4\xE9Z{`");
  EXPECT_TRUE(SameTextAZ("Index.Htm", "INDEX.HTM"));
  EXPECT_FALSE(SameTextAZ("\xE4", "\xC4"));  // a-umlaut vs A-umlaut: not folded
  EXPECT_FALSE(SameTextAZ("[", "{"));        // differ by 32 but are not letters
  EXPECT_FALSE(SameTextAZ("abc", "abcd"));
  EXPECT_TRUE(SameTextAZ("", ""));
  EXPECT_TRUE(StartsTextAZ("http://", "HTTP://x.com"));
  EXPECT_FALSE(StartsTextAZ("mailto:", "mail"));
  EXPECT_TRUE(StartsTextAZ("", "x"));
}

TEST(ShortString, IntToStr) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-32768), "-32768");
  EXPECT_EQ(IntToStr(9223372036854775807LL), "9223372036854775807");
}
