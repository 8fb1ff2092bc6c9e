// Paths and addresses: the short-string helpers, directories, and the conversion between links
// and full DOS paths, on the temporary drive D: where files are looked for.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/dospath.h"
#include "tests/support/testdrive.h"
#include "text/paths.h"
#include "text/urlcode.h"

namespace {

TEST(PathsShortHelpers, CutBeforeAndAfterADelimiter) {
  struct Case {
    const char *delim, *s, *before, *after;
  };
  const Case cases[] = {
      {"[", "Canada [CAN]", "Canada ", "CAN]"},
      {".", "HOME.ZPJ", "HOME", "ZPJ"},
      {".", "README", "", ""},
      {".", "A.B.C", "A", "B.C"},
      {"", "ABC", "", ""},
      {"--", "a--b--c", "a", "b--c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(TextBefore(c.delim, c.s), c.before);
    EXPECT_EQ(TextAfter(c.delim, c.s), c.after);
  }
  EXPECT_EQ(BaseName("HOME.ZPJ"), "HOME");
  EXPECT_EQ(BaseName("README"), "");
  EXPECT_EQ(BaseName(".profile"), "");
}

TEST(PathsShortHelpers, DeleteAndReplace) {
  struct Case {
    const char *op, *s, *find, *repl, *want;
  };
  const Case cases[] = {
      {"delete", "D:\\WEB\\SUB\\", "D:\\WEB\\", "", "SUB\\"},
      {"delete", "abcabc", "b", "", "acac"},
      {"delete", "aabb", "ab", "", ""},  // a removal that joins a new occurrence
      {"delete", "abc", "", "", "abc"},
      {"first", "a:b:c", ":", "|", "a|b:c"},
      {"first", "abc", "x", "y", "abc"},
      {"first", "abc", "", "y", "abc"},
      {"all", "D:\\WEB\\A.GIF", "\\", "/", "D:/WEB/A.GIF"},
      {"all", "aaab", "ab", "b", "b"},    // rescans from the start, as repeated first replacement
      {"all", "abc", "b", "bb", "abbc"},  // a replacement holding the text: one pass, ends
      {"all", "abc", "", "x", "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + c.s);
    ShortString s(c.s);
    if (std::string_view(c.op) == "delete") DeleteAll(c.find, s);
    if (std::string_view(c.op) == "first") ReplaceFirst(s, c.find, c.repl);
    if (std::string_view(c.op) == "all") ReplaceAllStr(s, c.find, c.repl);
    EXPECT_EQ(s, c.want);
  }
}

TEST(PathsShortHelpers, ReplaceAllThatGrowsStaysWithin255AndEnds) {
  ShortString s(std::string(200, 'a'));
  ReplaceAllStr(s, "a", "bc");  // never rescans into a "bc", so each "a" goes once
  EXPECT_EQ(s.size(), 255u);
  EXPECT_EQ(s.view().substr(0, 4), "bcbc");
}

TEST(PathsShortHelpers, SwapRightAndColours) {
  ShortString s("abc");
  SwapChars(s, 1, 3);
  EXPECT_EQ(s, "cba");
  SwapChars(s, 0, 2);  // outside the text: nothing
  SwapChars(s, 2, 4);
  EXPECT_EQ(s, "cba");
  EXPECT_EQ(RightStr("000080FF", 6), "0080FF");
  EXPECT_EQ(RightStr("ab", 5), "ab");
  EXPECT_EQ(RightStr("ab", 0), "");
  EXPECT_EQ(BgrToRgb("0080FF"), "FF8000");
  EXPECT_EQ(BgrToRgb("0000FF"), "FF0000");
  EXPECT_EQ(BgrToRgb("abc"), "abc");
}

TEST(PathsDirectories, AddAndRemoveTheTrailingBackslash) {
  struct Case {
    const char *path, *added, *removed;
  };
  const Case cases[] = {
      {"D:\\WEB", "D:\\WEB\\", "D:\\WEB"},
      {"D:\\WEB\\", "D:\\WEB\\", "D:\\WEB"},
      {"D:\\", "D:\\", "D:\\"},
      {"D:", "D:\\", "D:\\"},
      {"", "\\", ""},
      {"\\", "\\", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ShortString a(c.path), r(c.path);
    AddBackslash(a);
    RemoveBackslash(r);
    EXPECT_EQ(a, c.added);
    EXPECT_EQ(r, c.removed);
  }
}

// The default drive table: Z: is the host root "/".
class PathsLinks : public ::testing::Test {
 protected:
  void SetUp() override { ResetDrives(); }
  void TearDown() override { ResetDrives(); }
};

TEST_F(PathsLinks, ResolveLinksSeenFromAPage) {
  struct Case {
    const char *page, *link, *want;
  };
  const Case cases[] = {
      {"D:\\WEB\\INDEX.HTM", "pics/a.gif", "D:\\WEB\\PICS\\A.GIF"},
      {"D:\\WEB\\INDEX.HTM", "PICS/A.GIF", "D:\\WEB\\PICS\\A.GIF"},
      {"D:\\WEB\\INDEX.HTM", "\\PICS\\A.GIF", "D:\\WEB\\PICS\\A.GIF"},
      {"D:\\WEB\\SUB\\P.HTM", "../a.htm", "D:\\WEB\\A.HTM"},
      {"D:\\WEB\\A\\B\\P.HTM", "../../x.gif", "D:\\WEB\\X.GIF"},
      {"D:\\WEB\\P.HTM", "/x.htm", "D:\\WEB\\X.HTM"},
      {"D:\\WEB\\P.HTM", "file:///d|/other/a.gif", "D:\\OTHER\\A.GIF"},
      {"D:\\WEB\\P.HTM", "file:///d:/other/a.gif", "D:\\OTHER\\A.GIF"},  // a colon for the bar
      {"D:\\WEB\\P.HTM", "D:\\OTHER\\A.GIF", "D:\\WEB\\D:\\OTHER\\A.GIF"},
      {"D:\\WEB\\P.HTM", "a.htm#top", "D:\\WEB\\A.HTM"},  // places and queries name no file
      {"D:\\WEB\\P.HTM", "a.htm?x=1#b", "D:\\WEB\\A.HTM"},
      {"D:\\WEB\\P.HTM", "./a.htm", "D:\\WEB\\.\\A.HTM"},
      {"d:\\Web\\P.HTM", "a.gif", "d:\\Web\\A.GIF"},  // the page's directory keeps its case
      // A page in a drive's root: no doubled backslash.
      {"D:\\P.HTM", "a.gif", "D:\\A.GIF"},
      {"D:\\P.HTM", "/a.gif", "D:\\A.GIF"},
      // Climbing above the root ends and keeps the climb that had nothing to take back.
      {"D:\\WEB\\P.HTM", "../../x.htm", "D:\\..\\X.HTM"},
      {"D:\\P.HTM", "../x.htm", "D:\\..\\X.HTM"},
      // The drive mapped to the host root: with and without the drive bar.
      {"D:\\WEB\\P.HTM", "file:///home/ann/a.gif", "Z:\\HOME\\ANN\\A.GIF"},
      {"D:\\WEB\\P.HTM", "FILE:///Z|/home/ann/a.gif", "Z:\\HOME\\ANN\\A.GIF"},
      {"D:\\WEB\\P.HTM", "FILE:///E|/ART/X.GIF", "E:\\ART\\X.GIF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " + " + c.link);
    EXPECT_EQ(ResolveLocalPath(c.page, c.link), c.want);
  }
}

TEST(PathsAddresses, SchemesInAnyCaseAreAddressesAndDrivesAreNot) {
  using enum TAddressKind;
  const std::pair<const char*, TAddressKind> cases[] = {
      {"HTTP://example.org/", Outside},
      {"http://example.org/", Outside},
      {"https://example.org/", Outside},
      {"ftp://x/y", Outside},
      {"javascript:void(0)", Outside},
      {"tel:+123", Outside},
      {"data:image/gif;base64,R0", Outside},
      {"svn+ssh://h/r", Outside},
      {"MAILTO:ann@example.org", Mail},
      {"mailto:ann@example.org", Mail},
      {"MailTo:x", Mail},
      {"FILE:///D|/WEB/A.GIF", Local},
      {"file:///home/a.gif", Local},
      {"D:\\WEB\\A.GIF", Local},
      {"d:/web/a.gif", Local},
      {"a.htm", Local},
      {"pics/a:b.gif", Local},
      {"1x:y", Local},
      {"a.htm?u=http://x", Local},
      {"//cdn.example.com/lib.js", Outside},  // a host, in the page's own scheme
      {"\\\\host\\a.gif", Outside},
      {"/pics/a.gif", Local},
      {"\\PICS\\A.GIF", Local},
      {"#top", Local},
      {":x", Local},
      {"", Local},
  };
  for (const auto& [link, kind] : cases) EXPECT_EQ(AddressKindOf(link), kind) << link;
}

TEST(PathsAddresses, FilePartEndsAtThePlaceOrTheQuery) {
  const std::pair<const char*, const char*> cases[] = {
      {"NEWS.HTM#top", "NEWS.HTM"},
      {"a.htm?x=1", "a.htm"},
      {"a.htm?x=1#y", "a.htm"},
      {"#top", ""},
      {"?q", ""},
      {"pics/a.gif", "pics/a.gif"},
  };
  for (const auto& [link, file] : cases) EXPECT_EQ(LinkFilePart(link), file) << link;
}

// Escapes as browsers read them: "%" and two hexadecimal digits, in either case, stand for that
// byte; anything else, and "%00", stays. Encoding writes every byte an address cannot hold as it
// is, and decoding gives the name back.
TEST(PathsAddresses, PercentEscapes) {
  const std::pair<const char*, const char*> decoded[] = {
      {"my%20page.htm", "my page.htm"},
      {"caf%C3%A9.htm", "caf\xC3\xA9.htm"},
      {"caf%c3%a9.htm", "caf\xC3\xA9.htm"},
      {"100%.gif", "100%.gif"},
      {"a%2", "a%2"},
      {"a%zz", "a%zz"},
      {"nul%00.gif", "nul%00.gif"},
      {"%25%32%30", "%20"},  // decoded once
  };
  for (const auto& [link, name] : decoded) {
    EXPECT_EQ(PercentDecoded(link), name) << link;
    EXPECT_EQ(HasPercentEscape(link), std::string_view(link) != name) << link;
  }
  const std::pair<const char*, const char*> encoded[] = {
      {"PICS/A.GIF", "PICS/A.GIF"},
      {"../MY PAGE.HTM", "../MY%20PAGE.HTM"},
      {"CAF\xC3\xA9.HTM", "CAF%C3%A9.HTM"},
      {"FILE:///D|/WEB/A-B_C~D.GIF", "FILE:///D|/WEB/A-B_C~D.GIF"},
      {"50%\"'<>#?`.GIF", "50%25%22%27%3C%3E%23%3F%60.GIF"},
      {"A(1).GIF", "A(1).GIF"},
  };
  for (const auto& [name, link] : encoded) {
    EXPECT_EQ(PercentEncoded(name), link) << name;
    EXPECT_EQ(PercentDecoded(PercentEncoded(name)), name) << name;
  }
  EXPECT_EQ(PercentEncoded("A(1) B\\.GIF", true), "A%281%29%20B%5C.GIF");  // in a CSS url()
}

TEST_F(PathsLinks, FileAddressWithoutARootDriveKeepsThePathAsWritten) {
  UnmapDrive('Z');
  EXPECT_EQ(ResolveLocalPath("D:\\WEB\\P.HTM", "file:///home/a.gif"), "HOME\\A.GIF");
}

TEST_F(PathsLinks, MakeLinksFromAPageToAFile) {
  struct Case {
    const char *page, *target, *want;
  };
  const Case cases[] = {
      {"D:\\WEB\\P.HTM", "D:\\WEB\\A.GIF", "A.GIF"},
      {"D:\\WEB\\P.HTM", "D:\\WEB\\PICS\\A.GIF", "PICS/A.GIF"},
      {"D:\\WEB\\P.HTM", "D:\\WEB\\PICS\\X\\A.GIF", "PICS/X/A.GIF"},
      {"D:\\P.HTM", "D:\\PICS\\A.GIF", "PICS/A.GIF"},
      {"D:\\WEB\\SUB\\P.HTM", "D:\\WEB\\A.HTM", "../A.HTM"},
      {"D:\\WEB\\A\\B\\P.HTM", "D:\\WEB\\X.GIF", "../../X.GIF"},
      {"D:\\WEB\\A\\P.HTM", "D:\\WEB\\B\\X.GIF", "FILE:///D|/WEB/B/X.GIF"},
      {"D:\\WEB\\A\\P.HTM", "d:\\web\\a\\x.gif", "FILE:///d|/web/a/x.gif"},
      {"D:\\WEB\\P.HTM", "E:\\ART\\X.GIF", "FILE:///E|/ART/X.GIF"},
      {"D:\\WEB\\P.HTM", "Z:\\home\\ann\\a.gif", "FILE:///home/ann/a.gif"},
      {"D:\\WEB\\P.HTM", "z:\\home\\a.gif", "FILE:///home/a.gif"},
      {"D:\\WEB\\P.HTM", "", "FILE:///"},
      // A relative page directory is matched at the start only.
      {"A\\A\\P.HTM", "A\\X.GIF", "../X.GIF"},
      // A page named relative to its drive ('D:P.HTM') lies in the drive's root.
      {"D:P.HTM", "D:\\WEB\\A.GIF", "WEB/A.GIF"},
      {"D:P.HTM", "D:\\A.GIF", "A.GIF"},
      // A file named relative to its drive lies in the drive's root too: never above it.
      {"D:P.HTM", "D:X.GIF", "X.GIF"},
      {"D:P.HTM", "D:PICS\\X.GIF", "PICS/X.GIF"},
      {"D:SUB\\P.HTM", "D:SUB\\X.GIF", "X.GIF"},
      {"D:SUB\\P.HTM", "D:X.GIF", "../X.GIF"},
      {"D:\\WEB\\P.HTM", "D:X.GIF", "../X.GIF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " -> " + c.target);
    EXPECT_EQ(MakeLinkPath(c.page, c.target), c.want);
  }
}

TEST_F(PathsLinks, MadeLinksResolveBackToTheirTarget) {
  const char* const pages[] = {"D:\\WEB\\P.HTM", "D:\\WEB\\SUB\\DEEP\\P.HTM", "D:\\P.HTM"};
  const char* const targets[] = {"D:\\WEB\\A.GIF",      "D:\\WEB\\PICS\\A.GIF", "D:\\A.GIF",
                                 "D:\\WEB\\SUB\\X.HTM", "E:\\ART\\X.GIF",       "Z:\\TMP\\A.GIF",
                                 "D:\\OTHER\\B\\C.GIF"};
  for (const char* page : pages)
    for (const char* target : targets) {
      SCOPED_TRACE(std::string(page) + " -> " + target);
      EXPECT_EQ(ResolveLocalPath(page, MakeLinkPath(page, target)), target);
    }
}

TEST_F(PathsLinks, LongResultsAreCutTo255) {
  const std::string name(250, 'N');
  const ShortString link = MakeLinkPath("D:\\WEB\\P.HTM", "E:\\" + name);
  EXPECT_EQ(link.size(), 255u);
  EXPECT_EQ(link.view().substr(0, 12), "FILE:///E|/N");
  EXPECT_EQ(ResolveLocalPath("D:\\WEB\\P.HTM", name + "/x").size(), 255u);
}

// The straightforward way for a relative link: the page's directory, a "\" where neither side
// has one, the link upper-cased with "\" for "/", then each "\name\.." folded away.
// A frozen copy of the earlier, plainer code: the fast version must keep agreeing with it, so
// change it only when the rule itself changes.
ShortString ReferenceRelative(std::string_view pageFile, std::string_view link) {
  const ShortString up(UpperCaseAZ(link));
  ShortString dir = ExtractFilePath(pageFile);
  RemoveBackslash(dir);
  ShortString rel = up;
  for (std::size_t i = 0; i < rel.size(); ++i)
    if (rel[i] == '/') rel[i] = '\\';
  const bool dirHasSlash = !dir.empty() && dir.back() == '\\';
  const bool relHasSlash = !rel.empty() && rel[0] == '\\';
  ShortString result = dir;
  if (!dirHasSlash && !relHasSlash) result += '\\';
  result += (dirHasSlash && relHasSlash) ? rel.view().substr(1) : rel.view();
  for (std::size_t pos = result.find("\\..\\"); pos != std::string::npos && pos > 0;) {
    const std::size_t b = result.str().rfind('\\', pos - 1);
    if (b == std::string::npos) break;
    result.erase(b, pos + 3 - b);
    pos = result.find("\\..\\", b);
  }
  return result;
}

// Generated pages and links, long ones among them, so that the cut to 255 falls everywhere.
TEST(PathsResolve, AgreesWithTheStraightforwardWayOnGeneratedLinks) {
  const std::vector<std::string> pieces = {"/",
                                           "\\",
                                           "..",
                                           ".",
                                           "a",
                                           "Pics",
                                           "X.gif",
                                           "..\\",
                                           "../",
                                           "\xE9",
                                           ":",
                                           "@z{",
                                           std::string(60, 'q')};
  const std::vector<std::string> pages = {"D:\\WEB\\Index.htm",
                                          "D:\\",
                                          "D:\\Page.htm",
                                          "D:",
                                          "D:\\W\\",
                                          "AB\\P.HTM",
                                          "P.HTM",
                                          "",
                                          "D:\\" + std::string(250, 'd') + "\\P.HTM"};
  std::mt19937 rng(99);
  for (int round = 0; round < 20000; ++round) {
    std::string link;
    for (auto n = rng() % 10; n > 0; --n) link += pieces[rng() % pieces.size()];
    if (link.size() >= 8 && UpperCaseAZ(link.substr(0, 8)) == "FILE:///") continue;
    for (const std::string& page : pages)
      ASSERT_EQ(ResolveLocalPath(page, link), ReferenceRelative(page, link))
          << page << " + " << link;
  }
}

TEST(PathsTargets, ExistsOnlyForAFileInsideItsDrive) {
  TTestDrive drive;
  drive.Write("WEB\\INDEX.HTM", "<html>");
  drive.Write("WEB\\PICS\\A.GIF", "GIF");
  drive.Write("X.HTM", "root");
  const std::string hostGif = drive.Host("WEB/PICS/A.GIF").string();
  struct Case {
    std::string link;
    bool exists;
  };
  const Case cases[] = {
      {"pics/a.gif", true},
      {"PICS/A.GIF", true},
      {"\\PICS\\A.GIF", true},
      {"../x.htm", true},
      {"file:///d|/web/pics/a.gif", true},
      {"file:///D:/WEB/PICS/A.GIF", true},
      {"file://" + hostGif, true},  // the root drive's address of the same file
      {"pics/b.gif", false},
      {"pics", false},  // a folder is no file
      {"a.gif#top", false},
      {"../../x.htm", false},  // climbs above D:'s root, although D:\X.HTM exists
      {"mailto:ann@example.org", false},
      {"http://example.org/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(LinkTargetExists("D:\\WEB\\INDEX.HTM", c.link), c.exists);
  }
}

}  // namespace

// Values are read as browsers read them: the references a tag's writer puts in for "&", '"' and
// "<" stand for those characters.
TEST(PathsCharRefs, DecodedAsBrowsersReadThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"R&amp;D.GIF", "R&D.GIF"},
      {"a&quot;b&lt;c&gt;d&apos;e", "a\"b<c>d'e"},
      {"&#65;&#x42;&#X43;", "ABC"},
      {"a&b.gif", "a&b.gif"},                      // not a reference
      {"&amp", "&amp"},                            // unended
      {"&#233;&#0;&#;&#x;", "&#233;&#0;&#;&#x;"},  // outside ASCII, nothing, no digits
      {"&amp;amp;", "&amp;"},                      // once
      {"", ""},
  };
  for (const auto& [value, read] : cases) EXPECT_EQ(DecodeCharRefs(value), read) << value;
}

TEST_F(PathsLinks, LinksAreResolvedWithTheirReferencesDecoded) {
  EXPECT_EQ(ResolveLocalPath("D:\\WEB\\P.HTM", "pics/r&amp;d.gif"), "D:\\WEB\\PICS\\R&D.GIF");
  EXPECT_EQ(ResolveLocalPath("D:\\WEB\\P.HTM", "a&#35;top"), "D:\\WEB\\A");
}
