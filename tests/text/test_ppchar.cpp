/*
 * Checks a growable text buffer, PPChar, through its public calls: what its text becomes, how long
 * it is, how large its block grows and whether the block is still the same one. Buffers are built
 * from strings, changed, and compared with tables of expected results or, for replace-all, with a
 * slow reference on random texts. An edit that would pass the limit of 65534 characters throws and
 * leaves the buffer as it was, whereas a file that is found but refused empties it. The file tests
 * work on a temporary drive D:, and the plain C string helpers have a test of their own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/core/errors.h"
#include "tests/support/msgrecorder.h"
#include "tests/support/testdrive.h"
#include "text/ppchar.h"
#include "text/strprim.h"

namespace {

// Passes c_str(), so the buffer gets the text before the first zero byte of s. Tests that need
// such a byte in the source use CreateFromString instead.
PPChar Make(const std::string& s) {
  return PPChar::CreateFromText(s.c_str());
}

// Copies the text out, so the result stays usable after the buffer is changed or its block
// replaced.
std::string Str(const PPChar& p) {
  return std::string(p.View());
}

// The text, length and capacity of a buffer, to show that a failed change left it alone.
struct Snapshot {
  std::string text;
  Word length;
  Word capacity;
  // Used just to compare addresses and not read through. Equal text in a new block still counts as
  // a change.
  const char* block;
  explicit Snapshot(const PPChar& p)
      : text(Str(p)), length(p.Length()), capacity(p.Capacity()), block(p.Text()) {}
  void ExpectSame(const PPChar& p) const {
    EXPECT_EQ(Str(p), text);
    EXPECT_EQ(p.Length(), length);
    EXPECT_EQ(p.Capacity(), capacity);
    EXPECT_EQ(p.Text(), block);
  }
};

// Replace-all as delete and insert per occurrence, searching on after the inserted text.
std::string ReferenceReplaceAll(std::string s, const std::string& find, const std::string& repl) {
  // An empty search string matches at every position, so the loop below would not end. ReplaceAll
  // also leaves the text alone in this case.
  if (find.empty()) return s;
  // Going on at p + repl.size() keeps inserted text from being matched again. For "aaa" with "a"
  // -> "aa" the hits are at 0, 2 and 4, and the search from 6 ends with "aaaaaa".
  for (std::size_t p = s.find(find); p != std::string::npos; p = s.find(find, p + repl.size()))
    s.replace(p, find.size(), repl);
  return s;
}

}  // namespace

TEST(PPCharBlock, NewBufferHasNoBlock) {
  PPChar p;
  EXPECT_EQ(p.Text(), nullptr);
  EXPECT_EQ(p.Length(), 0);
  EXPECT_EQ(p.Capacity(), 0);
  EXPECT_EQ(p.AsString(), "");
}

TEST(PPCharBlock, EmptyTextKeepsABlockButEmptyStringFreesIt) {
  // A null or empty C string leaves a block that holds just the terminator, whereas SetString and
  // CreateFromString with an empty string leave Text() null. Callers that test Text() against null
  // see two kinds of empty buffer.
  for (const char* empty : {static_cast<const char*>(nullptr), ""}) {
    PPChar p;
    p.SetText(empty);
    ASSERT_NE(p.Text(), nullptr);
    EXPECT_STREQ(p.Text(), "");
    EXPECT_EQ(p.Capacity(), 0);
  }
  PPChar p = Make("abc");
  p.SetString("");
  EXPECT_EQ(p.Text(), nullptr);
  EXPECT_EQ(p.Capacity(), 0);
  EXPECT_EQ(PPChar::CreateFromString("").Text(), nullptr);
  EXPECT_EQ(Str(PPChar::CreateFromString("hi")), "hi");

  // A string holding a zero byte gives the text before it: the length is the text's own.
  PPChar z = PPChar::CreateFromString(std::string("ab\0cd", 5));
  EXPECT_EQ(z.Length(), 2);
  EXPECT_EQ(Str(z), "ab");
  // An edit after the zero byte was dropped must work from length 2, not from the 5 bytes handed
  // in.
  z.DeleteAt(1, 1);
  EXPECT_EQ(Str(z), "a");
  // This string has two bytes and so is not empty, though its text is: it takes the path that
  // keeps a block, not the one that frees it.
  z.SetString(std::string("\0x", 2));
  ASSERT_NE(z.Text(), nullptr);
  EXPECT_EQ(z.Length(), 0);
}

TEST(PPCharBlock, ZeroCapacityBlockIsRenewedOnEverySetText) {
  PPChar p;
  p.SetText("");
  // The address is kept as a number because the old block is gone by the time of the comparison.
  // The check is dependable only if the new block is obtained before the old one is freed, since
  // an allocator may hand out a freed address again.
  const auto first = reinterpret_cast<std::uintptr_t>(p.Text());
  p.SetText("");
  EXPECT_NE(reinterpret_cast<std::uintptr_t>(p.Text()), first);
  EXPECT_EQ(p.Capacity(), 0);
}

TEST(PPCharBlock, GrowsByTheShortfallAndNeverShrinks) {
  PPChar p = Make("abcdef");
  EXPECT_EQ(p.Capacity(), 6);
  const char* block = p.Text();
  // A shorter text reuses the block, so pointers from Text() stay good here and the three spare
  // characters serve the next Append.
  p.SetText("abc");
  EXPECT_EQ(p.Capacity(), 6);
  EXPECT_EQ(p.Text(), block);
  p.Append("xy");
  EXPECT_EQ(p.Capacity(), 6);
  // Length 5 plus 4 needs 9, which is 3 more than the capacity of 6. The block grows by exactly
  // those 3.
  p.Append("1234");
  EXPECT_EQ(Str(p), "abcxy1234");
  EXPECT_EQ(p.Capacity(), 9);
  // Leaves "4", which the next call removes. Even an emptied text keeps its capacity of 9; Clear
  // is what gives the block back.
  p.DeleteAt(0, 8);
  p.ReplaceAll("4", "");
  EXPECT_EQ(p.Capacity(), 9);
  p.Clear();
  EXPECT_EQ(p.Text(), nullptr);
  EXPECT_EQ(p.Capacity(), 0);
}

TEST(PPCharBlock, GrowthRule) {
  struct Case {
    // The first three are the arguments of Growth in its own order and the last is the expected
    // result. All share one type, so swapped values in a row would still compile.
    Word capacity, delta, shortfall, growth;
  };
  // The growth is the larger of delta and shortfall, but a big delta is cut near the top: 65400 +
  // 200 would be 65600, and the table wants 125, which ends at 65525. The shortfall is met even
  // where that cut would leave less: 65520 is 5 below 65525, yet it grows by 14 to reach 65534.
  const Case cases[] = {
      {0, 0, 5, 5},    {100, 0, 1, 1},       {10, 3, 5, 5},      {10, 5, 5, 5},
      {10, 50, 5, 50}, {65400, 200, 3, 125}, {65530, 200, 3, 3}, {65520, 200, 14, 14},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PPChar::Growth(c.capacity, c.delta, c.shortfall), c.growth)
        << c.capacity << " " << c.delta << " " << c.shortfall;
}

TEST(PPCharBlock, MoveTakesTheBlock) {
  PPChar a = Make("page");
  const char* block = a.Text();
  PPChar b(std::move(a));
  EXPECT_EQ(b.Text(), block);
  // The source has to let go of the block, or two buffers would hold the same one.
  EXPECT_EQ(a.Text(), nullptr);  // NOLINT: moved-from state is specified
  PPChar c;
  c = std::move(b);
  EXPECT_EQ(Str(c), "page");
  EXPECT_EQ(b.Length(), 0);  // NOLINT
}

TEST(PPCharSet, SubTextAndTextLen) {
  struct Case {
    const char* src;
    Word start, count;
    const char* want;
  };
  // The count is cut to what remains after start, so 4 and 9 give "ef". A start at or behind the
  // end gives an empty text, as does a null source.
  const Case cases[] = {
      {"abcdef", 2, 3, "cde"},
      {"abcdef", 4, 9, "ef"},
      {"abcdef", 6, 1, ""},
      {"abcdef", 9, 1, ""},
      {"abcdef", 0, 65535, "abcdef"},
      {"abcdef", 5, 0, ""},
      {"", 0, 3, ""},
      {nullptr, 0, 3, ""},
  };
  for (const Case& c : cases) {
    // Starting from other text shows that the empty results are really written. EXPECT_STREQ tells
    // null from "", so those rows also demand that a block remains.
    PPChar p = Make("old text");
    p.SetSubText(c.src, c.start, c.count);
    EXPECT_STREQ(p.Text(), c.want) << (c.src ? c.src : "null") << " " << c.start << " " << c.count;
  }
  // SetTextLen never reads past the terminator of a short source.
  char small[] = {'a', 'b', '\0'};
  PPChar p;
  EXPECT_STREQ(p.SetTextLen(small, 60000), "ab");
  EXPECT_STREQ(p.SetTextLen("abcdef", 3), "abc");
  EXPECT_STREQ(p.SetTextLen("abcdef", 0), "");
  EXPECT_STREQ(p.SetTextLen(nullptr, 4), "");
}

TEST(PPCharSet, SourceInsideOwnText) {
  PPChar p = Make("Xab");
  // From here on the source overlaps the place it is copied to, so the characters have to be moved
  // in a way that allows overlap. The terminator written for the shorter text must not cut off the
  // source either.
  p.SetSubText(p.Text(), 1, static_cast<Word>(p.Length() - 1));
  EXPECT_EQ(Str(p), "ab");
  p.SetText("x/y.gif");
  p.SetSubText(p.Text(), 2, 5);
  EXPECT_EQ(Str(p), "y.gif");
  p.SetText(p.Text() + 2);
  EXPECT_EQ(Str(p), "gif");
  p.SetTextLen(p.Text() + 1, 1);
  EXPECT_EQ(Str(p), "i");
  p.SetText(p.Text());
  EXPECT_EQ(Str(p), "i");

  p.SetText("abc");
  p.Append(p.Text());  // grows: the source lives in the block being replaced
  EXPECT_EQ(Str(p), "abcabc");
  p.SetText("abc");  // capacity 6 now: no growth, the source is copied first
  p.InsertAt(p.Text() + 1, 1);
  EXPECT_EQ(Str(p), "abcbc");
  p.SetText("ab");
  p.Prepend(p.Text());
  EXPECT_EQ(Str(p), "abab");
  // Both arguments point into the text "abab" that is being rewritten: the search string is its
  // tail "ab", the replacement is the whole of it. Both must keep their values until the last
  // match is done, and two matches of 4 characters give 8.
  p.ReplaceAll(p.Text() + 2, p.Text());
  EXPECT_EQ(Str(p), "abababab");
}

TEST(PPCharEdit, AppendPrependInsertDelete) {
  PPChar p;
  // Appending nothing to a buffer without a block must not give it one.
  p.Append(nullptr);
  p.Append("");
  EXPECT_EQ(p.Text(), nullptr);
  p.Append("ab");
  EXPECT_EQ(Str(p), "ab");
  p.AppendBuffer(Make("cd"));
  p.AppendBuffer(PPChar());
  EXPECT_EQ(Str(p), "abcd");
  p.Prepend("<");
  p.Prepend(nullptr);
  EXPECT_EQ(Str(p), "<abcd");
  PPChar e;
  e.Prepend("x");
  EXPECT_EQ(Str(e), "x");

  struct Ins {
    const char* text;
    const char* s;
    Word pos;
    const char* want;
  };
  // A position behind the end counts as the end: 9 in "abc" appends, and 5 in an empty text
  // inserts at 0.
  const Ins inserts[] = {
      {"abc", "XY", 1, "aXYbc"}, {"abc", "XY", 3, "abcXY"}, {"abc", "XY", 9, "abcXY"},
      {"abc", "XY", 0, "XYabc"}, {"", "XY", 5, "XY"},       {"abc", "", 1, "abc"},
  };
  for (const Ins& c : inserts) {
    PPChar q = Make(c.text);
    EXPECT_STREQ(q.InsertAt(c.s, c.pos), c.want) << c.text << " " << c.s << " " << c.pos;
  }

  struct Del {
    const char* text;
    Word pos, count;
    const char* want;
  };
  // The count is cut to the characters left after pos. With pos 1 and count 65535 the sum is
  // 65536, which wraps to 0 in 16 bits, so an end computed in that width would delete the wrong
  // range.
  const Del deletes[] = {
      {"abc", 1, 1, "ac"},  {"abc", 1, 5, "a"},     {"abc", 3, 1, "abc"},
      {"abc", 0, 0, "abc"}, {"abc", 1, 65535, "a"}, {"", 0, 1, ""},
  };
  for (const Del& c : deletes) {
    PPChar q = Make(c.text);
    q.DeleteAt(c.pos, c.count);
    EXPECT_EQ(Str(q), c.want) << c.text << " " << c.pos << " " << c.count;
    EXPECT_EQ(q.Length(), std::string(c.want).size());
  }
  PPChar none;
  none.DeleteAt(0, 1);
  EXPECT_EQ(none.Text(), nullptr);
}

TEST(PPCharEdit, TrimOnlySpaces) {
  struct Case {
    const char* text;
    const char* trimmed;
  };
  // Just the space character is trimmed; tabs and line ends stop the search from either side. A
  // text of nothing but spaces has no first non-blank character and stays as it is.
  const Case cases[] = {
      {"  ab cd  ", "ab cd"},   {"   ", "   "},     {"", ""},        {"x", "x"},
      {"\tab\r\n", "\tab\r\n"}, {" \tab ", "\tab"}, {"ab   ", "ab"}, {"   ab", "ab"},
  };
  for (const Case& c : cases) {
    PPChar p = Make(c.text);
    EXPECT_STREQ(p.Trim(), c.trimmed) << "[" << c.text << "]";
    EXPECT_EQ(p.Length(), std::string(c.trimmed).size());
  }
  PPChar none;
  EXPECT_EQ(none.Trim(), nullptr);
  // Receives the character found, beside the returned index. In "  a b " the first is 'a' at 2 and
  // the last is 'b' at 4.
  char ch = 'x';
  EXPECT_EQ(Make("   ").FirstNonBlank(ch), PPChar::NotFound);
  EXPECT_EQ(none.LastNonBlank(ch), PPChar::NotFound);
  EXPECT_EQ(Make("  a b ").FirstNonBlank(ch), 2);
  EXPECT_EQ(ch, 'a');
  EXPECT_EQ(Make("  a b ").LastNonBlank(ch), 4);
  EXPECT_EQ(ch, 'b');
}

TEST(PPCharEdit, UpperCaseOnlyAToZ) {
  // The literal is split because a hex escape takes in all hex digits that follow: "\xE41" would
  // be read as one escape.
  PPChar p = Make(
      "a\xE4"
      "1");
  p.UpperCase();
  EXPECT_EQ(Str(p),
            "A\xE4"
            "1");
  std::string all;
  // Starts at 1 because a zero byte would end the text. Byte c therefore stands at index c - 1
  // below.
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  PPChar q = Make(all);
  q.UpperCase();
  for (int c = 1; c < 256; ++c) {
    const int want = (c >= 'a' && c <= 'z') ? c - 32 : c;
    // Plain char may be signed, in which case bytes above 127 would compare as negative numbers
    // without the cast.
    EXPECT_EQ(static_cast<unsigned char>(q.Text()[c - 1]), want) << c;
  }
}

TEST(PPCharReplaceAll, Cases) {
  struct Case {
    const char* text;
    const char* find;
    const char* repl;
    const char* want;
  };
  // Matches are taken from left to right and inserted text is not searched again. "aaa" with "aa"
  // has one match and a leftover "a"; "aabb" becomes "abab" although that holds "ab" anew. A null
  // replacement deletes, just like an empty one.
  const Case cases[] = {
      {"aaa", "a", "aa", "aaaaaa"},
      {"abc", "", "x", "abc"},
      {"abc", nullptr, "x", "abc"},
      {"abcb", "b", "", "ac"},
      {"abcb", "b", nullptr, "ac"},
      {"aaa", "aa", "b", "ba"},
      {"aabb", "ab", "ba", "abab"},
      {"abc", "x", "y", "abc"},
      {"\r\n<a\r\nb>\r\n", "\r\n", "", "<ab>"},
      {"", "a", "b", ""},
      {"xax", "a", "\"a\"", "x\"a\"x"},
  };
  for (const Case& c : cases) {
    PPChar p = Make(c.text);
    EXPECT_STREQ(p.ReplaceAll(c.find, c.repl), c.want) << c.text;
    EXPECT_EQ(p.Length(), std::string(c.want).size());
  }
  PPChar none;
  EXPECT_EQ(none.ReplaceAll("a", "b"), nullptr);
}

TEST(PPCharReplaceAll, MatchesDeleteAndInsertOnRandomTexts) {
  // The constant seed, and the plain remainder instead of a library distribution, give the same
  // 2000 texts on each run and platform.
  std::mt19937 rng(7);
  auto word = [&](std::size_t maxLen) {
    std::string s(rng() % (maxLen + 1), ' ');
    // Four characters make matches and near matches frequent, and the remainder keeps the index
    // off the literal's terminator.
    for (char& c : s) c = "ab\r\n"[rng() % 4];
    return s;
  };
  for (int i = 0; i < 2000; ++i) {
    const std::string text = word(40);
    const std::string find = word(3);
    const std::string repl = word(4);
    PPChar p = Make(text);
    const Word capBefore = p.Capacity();
    p.ReplaceAll(find.c_str(), repl.c_str());
    const std::string want = ReferenceReplaceAll(text, find, repl);
    ASSERT_EQ(Str(p), want) << "[" << text << "] [" << find << "] [" << repl << "]";
    // Replacing grows the block to exactly the final length, or leaves it alone when the result
    // fits, whatever lengths the text passes through on the way.
    EXPECT_EQ(p.Capacity(), std::max<std::size_t>(capBefore, want.size()));
  }
}

TEST(PPCharOverflow, LimitIs65534AndAFailureChangesNothing) {
  const std::string max(PPChar::MaxLength, 'x');
  const std::string over(PPChar::MaxLength + 1, 'x');
  PPChar full = Make(max);
  EXPECT_EQ(full.Length(), 65534);

  PPChar p = Make("abc");
  const Snapshot before(p);
  EXPECT_THROW(p.SetText(over.c_str()), EIntOverflow);
  before.ExpectSame(p);

  // These 65532 characters and the 3 of "abc" make 65535, one above the limit. Each of the three
  // edits has to notice this before it touches the text, or the snapshot would differ.
  const std::string rest(PPChar::MaxLength - 2, 'y');
  EXPECT_THROW(p.Append(rest.c_str()), EIntOverflow);
  before.ExpectSame(p);
  EXPECT_THROW(p.InsertAt(rest.c_str(), 1), EIntOverflow);
  before.ExpectSame(p);
  EXPECT_THROW(p.Prepend(rest.c_str()), EIntOverflow);
  before.ExpectSame(p);

  EXPECT_THROW(full.Append("z"), EIntOverflow);
  EXPECT_EQ(full.Length(), 65534);
  EXPECT_EQ(full.View(), max);
  EXPECT_THROW(PPChar::CreateFromText(over.c_str()), EIntOverflow);
}

TEST(PPCharOverflow, ReplaceAllTooLongChangesNothing) {
  // 32767 pairs doubled make 65534 characters: fits. One pair more does not.
  PPChar fits = Make(std::string(32767, 'a'));
  fits.ReplaceAll("a", "aa");
  EXPECT_EQ(fits.Length(), 65534);

  PPChar p = Make(std::string(32768, 'a'));
  const Snapshot before(p);
  // The result would have 65536 characters, which is 0 in 16 bits. A length summed up in that
  // width would look as if it fitted.
  EXPECT_THROW(p.ReplaceAll("a", "aa"), EIntOverflow);
  before.ExpectSame(p);
}

TEST(PPCharSearch, Cases) {
  // Set to a value that no search below returns, so a position that was not stored shows up.
  Word pos = 99;
  EXPECT_FALSE(Make("abc").Find("B", pos));
  EXPECT_TRUE(Make("abcbc").Find("bc", pos));
  EXPECT_EQ(pos, 1);
  EXPECT_FALSE(Make("abc").Find("", pos));
  EXPECT_FALSE(PPChar().Find("a", pos));
  EXPECT_FALSE(Make("abc").Find("abcd", pos));

  PPChar p = Make("abcbc");
  EXPECT_TRUE(p.FindFrom("bc", 2, pos));
  EXPECT_EQ(pos, 3);
  EXPECT_FALSE(p.FindFrom("bc", 4, pos));
  EXPECT_FALSE(p.FindFrom("c", 5, pos));
  EXPECT_FALSE(p.FindFrom(nullptr, 0, pos));

  EXPECT_TRUE(p.FindCharFrom('c', 3, pos));
  EXPECT_EQ(pos, 4);
  EXPECT_FALSE(p.FindCharFrom('a', 1, pos));
  EXPECT_FALSE(p.FindCharFrom('a', 65535, pos));
  EXPECT_FALSE(PPChar().FindCharFrom('a', 0, pos));

  EXPECT_TRUE(p.FindLastChar('b', pos));
  EXPECT_EQ(pos, 3);
  EXPECT_FALSE(p.FindLastChar('x', pos));
  EXPECT_FALSE(PPChar().FindLastChar('a', pos));
  // The terminator is not part of the text, so searching for a zero character must fail.
  EXPECT_FALSE(Make("").FindLastChar('\0', pos));
  EXPECT_EQ(pos, 3);  // untouched by failed searches

  EXPECT_TRUE(p.StartsWith('a'));
  EXPECT_FALSE(p.StartsWith('b'));
  EXPECT_FALSE(Make("").StartsWith('\0'));
}

TEST(PPCharText, HexAndAsString) {
  PPChar p;
  EXPECT_STREQ(p.SetHexByte(0xAB), "AB");
  EXPECT_STREQ(p.SetHexByte(0x05), "05");
  EXPECT_STREQ(p.SetHexWord(31), "001F");
  EXPECT_STREQ(p.SetHexWord(0xBEEF), "BEEF");
  EXPECT_STREQ(p.SetHexLong(255), "000000FF");
  EXPECT_STREQ(p.SetHexLong(0x12345678), "12345678");
  // Negative values print as their 32 bits. Each hex call has a set width, padded with zeros on
  // the left.
  EXPECT_STREQ(p.SetHexLong(-1), "FFFFFFFF");

  const std::string long300(300, 'q');
  // The string type returned holds at most 255 characters, so the rest of a longer text is dropped
  // without an error.
  EXPECT_EQ(Make(long300).AsString().str(), std::string(255, 'q'));
  EXPECT_EQ(Make("short").AsString(), "short");
}

TEST(StrPrim, Cases) {
  EXPECT_EQ(SafeStrLen(nullptr), 0u);
  EXPECT_EQ(SafeStrLen(""), 0u);
  EXPECT_EQ(SafeStrLen("abc"), 3u);
  // The calls below build on one another's result, so their order matters: "llo" becomes "lXYlo",
  // then "lXYlo!", then "llo!" and at last "ll". Positions and counts behind the end are cut to
  // it.
  char buf[16] = "zzz";
  EXPECT_STREQ(SafeStrCopy(buf, nullptr), "");
  EXPECT_STREQ(SafeStrCopy(buf, "hello"), "hello");
  EXPECT_STREQ(SafeStrCopy(buf, buf + 2), "llo");  // overlapping copy
  EXPECT_STREQ(StrInsertAt(buf, "XY", 1), "lXYlo");
  EXPECT_STREQ(StrInsertAt(buf, "!", 99), "lXYlo!");
  EXPECT_STREQ(StrInsertAt(buf, nullptr, 0), "lXYlo!");
  EXPECT_STREQ(StrDeleteAt(buf, 1, 2), "llo!");
  EXPECT_STREQ(StrDeleteAt(buf, 2, 50), "ll");
  EXPECT_STREQ(StrDeleteAt(buf, 2, 1), "ll");
}

// --- Files on the temporary drive D:

namespace {

// Bytes 1..255 over and over, with CR LF pairs among them: no zero byte.
std::string Pattern(std::size_t n) {
  std::string s(n, ' ');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(1 + i % 255);
  return s;
}

// Root passes over permission bits, so tests that lock a file with chmod would see no failure and
// are skipped.
bool IsRoot() {
  return geteuid() == 0;
}

}  // namespace

TEST(PPCharFile, LoadsWholeFilesAcrossChunkBoundaries) {
  TTestDrive drive;
  TMsgRecorder msgs;
  // Sizes just below, at and just above 2000 and at and above 4000 catch a byte lost or doubled
  // between two reads. Size 0 must still leave a block.
  for (std::size_t n : {0u, 1u, 1999u, 2000u, 2001u, 4000u, 4001u, 32000u}) {
    const std::string bytes = Pattern(n);
    drive.Write("WEB/page.htm", bytes);
    PPChar p;
    ASSERT_TRUE(p.LoadFromFile("D:\\WEB\\PAGE.HTM")) << n;
    EXPECT_EQ(p.View(), bytes) << n;
    EXPECT_EQ(p.Capacity(), n);
    ASSERT_NE(p.Text(), nullptr);
  }
  EXPECT_TRUE(msgs.messages.empty());
}

TEST(PPCharFile, MissingFileIsSilentAndLeavesTheText) {
  TTestDrive drive;
  TMsgRecorder msgs;
  std::filesystem::create_directories(drive.Host("DIR"));
  // A directory and a missing folder count as a missing file. This is the one kind of failure that
  // keeps the previous text; the others below leave it empty.
  for (const char* name : {"D:\\NONE.HTM", "D:\\DIR", "D:\\NODIR\\X.HTM"}) {
    PPChar p = Make("kept");
    EXPECT_FALSE(p.LoadFromFile(name)) << name;
    EXPECT_EQ(Str(p), "kept");
  }
  EXPECT_TRUE(msgs.messages.empty());
}

TEST(PPCharFile, ZeroByteRefusesTheFile) {
  TTestDrive drive;
  // The first two bytes, the two on either side of offset 2000, and the last byte of the file.
  for (std::size_t at : {0u, 1u, 1999u, 2000u, 3999u}) {
    std::string bytes = Pattern(4000);
    bytes[at] = '\0';
    drive.Write("WEB/Z.HTM", bytes);
    TMsgRecorder msgs;
    PPChar p = Make("previous");
    EXPECT_FALSE(p.LoadFromFile("D:\\WEB\\Z.HTM")) << at;
    EXPECT_EQ(p.Length(), 0) << at;
    ASSERT_NE(p.Text(), nullptr);
    EXPECT_STREQ(p.Text(), "");
    ASSERT_EQ(msgs.messages.size(), 1u);
    EXPECT_EQ(msgs.messages[0].kind, TMsgKind::Plain);
    EXPECT_EQ(msgs.messages[0].buttons, TMsgButtons::Ok);
    EXPECT_EQ(msgs.messages[0].text,
              "The file holds a zero byte, which a page cannot hold, so it is not "
              "loaded:\r\nD:\\WEB\\Z.HTM");
  }
}

TEST(PPCharFile, UnreadableFileShowsTheMessage) {
  if (IsRoot()) GTEST_SKIP() << "root reads every file";
  TTestDrive drive;
  TMsgRecorder msgs;
  drive.Write("LOCKED.HTM", "<html>");
  chmod(drive.Host("LOCKED.HTM").c_str(), 0);
  PPChar p = Make("previous");
  EXPECT_FALSE(p.LoadFromFile("D:\\LOCKED.HTM"));
  EXPECT_EQ(p.Length(), 0);
  ASSERT_EQ(msgs.messages.size(), 1u);
  EXPECT_EQ(msgs.messages[0].text, "Could not open file: \r\nD:\\LOCKED.HTM");
}

// 65535 bytes are one too many. The buffer stays usable after the throw: the same object then
// loads a file of exactly 65534.
TEST(PPCharFile, TooLongFileRaisesOverflowWithTheTextEmpty) {
  TTestDrive drive;
  TMsgRecorder msgs;
  drive.Write("BIG.HTM", Pattern(65535));
  PPChar p = Make("previous");
  EXPECT_THROW(p.LoadFromFile("D:\\BIG.HTM"), EIntOverflow);
  EXPECT_EQ(p.Length(), 0);
  drive.Write("BIG.HTM", Pattern(65534));
  EXPECT_TRUE(p.LoadFromFile("D:\\BIG.HTM"));
  EXPECT_EQ(p.Length(), 65534);
}

TEST(PPCharFile, SaveWritesExactlyTheTextAndRoundTrips) {
  TTestDrive drive;
  // A buffer without a block still creates the file, with no bytes in it.
  PPChar().SaveToFile("D:\\EMPTY.HTM");
  EXPECT_TRUE(drive.Exists("EMPTY.HTM"));
  EXPECT_EQ(drive.Read("EMPTY.HTM"), "");

  const std::string bytes = Pattern(4001);
  drive.Write("web/index.htm", "old and longer than the new text........................");
  PPChar p = Make(bytes);
  p.SaveToFile("D:\\WEB\\INDEX.HTM");
  EXPECT_EQ(drive.Read("web/index.htm"), bytes);

  p.SetText("ab");  // a shorter text in the same block: only its bytes are written
  p.SaveToFile("D:\\WEB\\INDEX.HTM");
  // The file held 4001 bytes from the save before, so saving also has to cut off the old tail.
  EXPECT_EQ(drive.Read("web/index.htm"), "ab");
  PPChar back;
  ASSERT_TRUE(back.LoadFromFile("D:\\WEB\\INDEX.HTM"));
  EXPECT_EQ(Str(back), "ab");
}

TEST(PPCharFile, FailedSaveRaisesAndKeepsTheOldFile) {
  TTestDrive drive;
  // Stands before the root check because a missing folder fails for root as well.
  EXPECT_THROW(Make("x").SaveToFile("D:\\NODIR\\X.HTM"), EFCreateError);
  if (IsRoot()) GTEST_SKIP() << "root writes read-only files";
  drive.Write("RO/PAGE.HTM", "old");
  chmod(drive.Host("RO/PAGE.HTM").c_str(), 0444);
  EXPECT_THROW(Make("new").SaveToFile("D:\\RO\\PAGE.HTM"), EFCreateError);
  // The old content survives because opening for writing fails before the file is cut to nothing.
  EXPECT_EQ(drive.Read("RO/PAGE.HTM"), "old");
}
