// Which pages are UTF-8, and UTF-8 sequences.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/charset.h"

TEST(Charset, DeclaredUtf8Pages) {
  const std::string pad(1000, ' ');
  const struct {
    std::string page;
    bool utf8;
  } cases[] = {
      {"<html><head><meta charset=\"utf-8\"></head>", true},
      {"<HTML><HEAD><META CHARSET=UTF-8>", true},
      {"<meta charset='UTF8'>", true},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">", true},
      {"<meta\thttp-equiv=Content-Type content='text/html;charset = Utf-8'>", true},
      {"\xEF\xBB\xBF<p>no declaration", true},
      {"<meta charset=\"windows-1252\">", false},
      {"<meta charset=\"utf-16\">", false},
      {"<meta charset=\"utf-8x\">", false},
      {"<metadata charset=\"utf-8\">", false},
      {"<p>charset=utf-8 in the text</p>", false},
      {"", false},
      {pad + "<meta charset=utf-8>", true},         // starts inside the first 1,024 bytes
      {pad + pad + "<meta charset=utf-8>", false},  // starts after them
  };
  for (const auto& c : cases) EXPECT_EQ(DeclaresUtf8(c.page), c.utf8) << c.page.substr(0, 80);
}

TEST(Charset, Utf8SequencesAreValidAndShortest) {
  const struct {
    std::string bytes;
    std::size_t len;
    char32_t cp;
  } cases[] = {
      {"\xC3\xA9", 2, 0xE9},
      {"\xE2\x80\x93", 3, 0x2013},
      {"\xF0\x9F\x98\x80", 4, 0x1F600},
      {"\xC0\xA9", 0, 0},  // overlong
      {"\xE9", 0, 0},
      {"\xC3", 0, 0},  // cut short
      {"\xED\xA0\x80", 0, 0},
      {"\xF4\x90\x80\x80", 0, 0},  // surrogate, past U+10FFFF
      {"\xC3\x28", 0, 0},
  };
  for (const auto& c : cases) {
    char32_t cp = 0;
    EXPECT_EQ(Utf8SequenceAt(c.bytes, 0, cp), c.len) << c.bytes;
    if (c.len > 0) {
      EXPECT_EQ(cp, c.cp);
      std::string back;
      AppendUtf8(back, cp);
      EXPECT_EQ(back, c.bytes);
    }
  }
}

TEST(Charset, AnsiTextInThePagesCharacterSet) {
  EXPECT_EQ(AnsiToPageText("a\x96"
                           "b\xE9",
                           false),
            "a\x96"
            "b\xE9");
  EXPECT_EQ(AnsiToPageText("a\x96"
                           "b\xE9",
                           true),
            "a\xE2\x80\x93"
            "b\xC3\xA9");
}
