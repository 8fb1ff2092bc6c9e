#include <gtest/gtest.h>

#include "app/SizeText.h"

namespace {

TEST(SizeText, BytesKilobytesAndMegabytes) {
  const struct {
    LongInt size;
    const char* text;
  } cases[] = {
      {-5, "-5 Bytes"},     {0, "0 Bytes"},        {1, "1 Byte"},
      {1023, "1023 Bytes"}, {1024, "1.000 KB"},    {1025, "1.000 KB"},
      {1536, "1.500 KB"},   {100000, "97.656 KB"}, {1048574, "1023.998 KB"},
      {1048575, ".999 MB"}, {1048576, "1.000 MB"}, {2147483647, "2047.999 MB"},
  };
  for (const auto& c : cases) EXPECT_EQ(SizeText(c.size), c.text) << c.size;
}

}  // namespace
