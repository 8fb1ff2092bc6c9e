#include <gtest/gtest.h>

#include <climits>

#include "platform/core/checked.h"

TEST(Checked, WordRange) {
  EXPECT_EQ(ToWord(0), 0);
  EXPECT_EQ(ToWord(65535), 65535);
  EXPECT_THROW(ToWord(65536), EIntOverflow);
  EXPECT_THROW(ToWord(-1), EIntOverflow);
  EXPECT_THROW(ToWord(LLONG_MIN), EIntOverflow);
  EXPECT_THROW(ToWord(ULLONG_MAX), EIntOverflow);
  EXPECT_EQ(ToWord(static_cast<unsigned char>(200)), 200);
}

TEST(Checked, SmallIntRange) {
  EXPECT_EQ(ToSmallInt(-32768), -32768);
  EXPECT_EQ(ToSmallInt(32767), 32767);
  EXPECT_THROW(ToSmallInt(32768), EIntOverflow);
  EXPECT_THROW(ToSmallInt(-32769), EIntOverflow);
  // A huge unsigned value must not pass as a negative one.
  EXPECT_THROW(ToSmallInt(ULLONG_MAX), EIntOverflow);
  EXPECT_THROW(ToSmallInt(65535u), EIntOverflow);
}

TEST(Checked, AddAndSubtractNeverWrap) {
  EXPECT_EQ(AddWord(65534, 1), 65535);
  EXPECT_THROW(AddWord(65535, 1), EIntOverflow);
  EXPECT_THROW(AddWord(40000, 40000), EIntOverflow);
  // An operand that is itself out of range cannot wrap the sum back into range.
  EXPECT_THROW(AddWord(ULONG_MAX, 2), EIntOverflow);
  EXPECT_EQ(SubWord(5, 5), 0);
  EXPECT_EQ(SubWord(65535, 1), 65534);
  EXPECT_THROW(SubWord(0, 1), EIntOverflow);
  EXPECT_THROW(SubWord(70000, 1), EIntOverflow);
  static_assert(AddWord(1, 2) == 3);  // usable at compile time
}
