#include <gtest/gtest.h>

#include <algorithm>

#include "resources/countries.h"

TEST(Countries, TheWholeListInOrder) {
  const std::vector<std::string> list = CountryList();
  ASSERT_EQ(list.size(), 239u);
  EXPECT_EQ(list.front(), "AFGHANISTAN [AFG]");
  EXPECT_EQ(list[1], "ALBANIA [ALB]");
  EXPECT_EQ(list.back(), "ZIMBABWE [ZWE]");
  const auto at = [&](const char* s) {
    return std::find(list.begin(), list.end(), s) - list.begin();
  };
  EXPECT_LT(at("GERMANY [DEU]"), 239);
  EXPECT_EQ(at("BRUNEI DARUSSALAM [BRN]"), at("BURUNDI [BDI]") + 1);
}

TEST(Countries, EveryEntryIsNameSpaceBracketedCode) {
  for (const std::string& e : CountryList()) {
    SCOPED_TRACE(e);
    ASSERT_GE(e.size(), 7u);
    const std::string code = e.substr(e.size() - 6);
    EXPECT_EQ(code[0], ' ');
    EXPECT_EQ(code[1], '[');
    EXPECT_EQ(code[5], ']');
    EXPECT_TRUE(std::all_of(code.begin() + 2, code.begin() + 5,
                            [](char c) { return c >= 'A' && c <= 'Z'; }));
    EXPECT_EQ(e.find_first_of("\r\n"), std::string::npos);
  }
}
