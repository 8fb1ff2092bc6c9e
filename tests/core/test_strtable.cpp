// The string table: found by number, with the empty text where it has no entry. The texts
// themselves are tested where the program shows them: the messages in the boxes of their
// commands, the tag pairs through the tag buttons that insert them.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/strtable.h"

TEST(StringTable, NumbersWithoutAnEntryGiveTheEmptyText) {
  // Before the first entry, between the groups, after a group's last entry, after the last one.
  for (const int id : {-1, 0, 20000, 20009, 29999, 30013, 30099, 30123, 99999})
    EXPECT_EQ(LoadStr(id), "") << id;
  // A tag pair whose tag has no closing text: "<p>" and "<br>".
  EXPECT_EQ(LoadStr(30021), "<p>");
  EXPECT_EQ(LoadStr(30022), "");
  EXPECT_EQ(LoadStr(30043), "<br>");
  EXPECT_EQ(LoadStr(30044), "");
}

// A message is one line: the box puts its argument on the next.
TEST(StringTable, EveryMessageIsOneLine) {
  for (int id = 20001; id <= 20008; ++id) {
    const std::string text = LoadStr(id).str();
    EXPECT_FALSE(text.empty()) << id;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << id;
  }
}

// Tag pair N is entries 30000 + N and 30000 + N + 1: whatever a tag button puts around the
// selection closes what it opens, or closes nothing.
TEST(StringTable, EveryTagPairClosesWhatItOpens) {
  int pairs = 0;
  for (int n = 1; n <= 121; n += 2) {
    const std::string open = LoadStr(30000 + n).str();
    const std::string close = LoadStr(30000 + n + 1).str();
    if (open.empty()) continue;  // no pair; the next entry may be a group's caption
    ++pairs;
    if (open == "<!--") {
      EXPECT_EQ(close, "-->");
      continue;
    }
    ASSERT_TRUE(open.front() == '<' && open.back() == '>') << n << ": " << open;
    if (!close.empty()) {
      EXPECT_EQ(close, "</" + open.substr(1)) << n;
    }
  }
  EXPECT_EQ(pairs, 20);  // as many as there are tag buttons of different tags
}
