// Link rewriting on real pages of the temporary drive D:: tags read from files, the linked
// files of a page, and pages written elsewhere with their links rewritten.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "tests/model/site.h"
#include "tests/support/testdrive.h"
#include "text/paths.h"
#include "text/ppchar.h"
#include "text/relink.h"

namespace {

std::vector<std::string> Items(const TStringList& list) {
  std::vector<std::string> out;
  for (const ShortString& s : list) out.push_back(s.str());
  return out;
}

using Strings = std::vector<std::string>;

// The test library builds a new fixture object for each test, so each one starts with a drive of
// its own.
class RelinkDrive : public ::testing::Test {
 protected:
  // Writes every file of the list with a short content of its own.
  void WriteAll(const Strings& files) {
    for (const std::string& f : files) drive.Write(f, "x");
  }
  // Overwrites the same file and fills a new list on each call, so no tags carry over from one
  // case to the next.
  Strings TagsOf(std::string_view bytes) {
    drive.Write("T.HTM", bytes);
    TStringList tags;
    ExtractTagsFromFile("D:\\T.HTM", tags);
    return Items(tags);
  }
  TTestDrive drive;
};

TEST_F(RelinkDrive, TagsFromAFileKeepCommentsLineEndsAndCutAt255) {
  const std::string longTag(300, 'L');
  struct Case {
    std::string bytes;
    Strings tags;
  };
  // A tag runs from "<" to the next ">", without either, whatever stands between: a comment ends
  // at the ">" of the tag inside it, and a second "<" belongs to the tag. An empty "<>" gives
  // nothing. A tag of 300 characters is cut to 255, but reading goes on to its real end, so "B" is
  // still found. The 16380 blanks put a tag across offset 16384, so a reader working in blocks of
  // that size has to join both halves.
  const Case cases[] = {
      {"<HTML><!-- <IMG SRC=\"a.gif\"> --><BR>text</HTML>",
       {"HTML", "!-- <IMG SRC=\"a.gif\"", "BR", "/HTML"}},
      {"<IMG\r\nSRC=\"x.gif\">", {"IMG\r\nSRC=\"x.gif\""}},
      {"<" + longTag + "><B>", {std::string(255, 'L'), "B"}},
      {"a<>b<<I>", {"<I"}},
      {"text<IMG SRC", {"IMG SRC"}},  // the end of the file ends the last tag
      {"no tags > at all", {}},
      {std::string(16380, ' ') + "<IMG SRC=\"across.gif\">", {"IMG SRC=\"across.gif\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 40));
    EXPECT_EQ(TagsOf(c.bytes), c.tags);
  }
}

TEST_F(RelinkDrive, TagsFromAFileAreAddedAndUnreadableFilesRaise) {
  drive.Write("T.HTM", "<B>");
  TStringList tags;
  tags.Add("FIRST");
  ExtractTagsFromFile("D:\\T.HTM", tags);
  // Tags are added behind what the list holds; a caller that wants just those of one file has to
  // start with an empty list.
  EXPECT_EQ(Items(tags), (Strings{"FIRST", "B"}));
  std::filesystem::create_directories(drive.Host("DIR.HTM"));
  // Unlike PPChar::LoadFromFile, which answers false for a missing file or a directory, this call
  // throws for both.
  EXPECT_THROW(ExtractTagsFromFile("D:\\MISSING.HTM", tags), EInOutError);
  EXPECT_THROW(ExtractTagsFromFile("D:\\DIR.HTM", tags), EInOutError);
}

TEST(RelinkNames, NameAfterLastSlash) {
  // Just the forward slash separates: a DOS path with backslashes comes back whole, and a link
  // that ends in a slash has an empty name.
  const std::pair<const char*, const char*> cases[] = {
      {"FILE:///E|/ART/X.GIF", "X.GIF"},
      {"../A.HTM", "A.HTM"},
      {"A.HTM", "A.HTM"},
      {"DIR/", ""},
      {"\\PICS\\A.GIF", "\\PICS\\A.GIF"},
      {"", ""},
  };
  for (const auto& [link, name] : cases) EXPECT_EQ(NameAfterLastSlash(link), name) << link;
}

TEST_F(RelinkDrive, LinkedFilesAreLocalPresentAndDistinct) {
  // A file named like the mail link is written on purpose: the link must be dropped for its
  // scheme, not because nothing of that name is on the disk.
  WriteAll(
      {"WEB\\INDEX.HTM", "WEB\\BG.GIF", "WEB\\PICS\\A.GIF", "WEB\\SUB\\S.HTM", "WEB\\MAILTO:ANN"});
  TStringList tags;
  for (const char* t :
       {"A HREF=\"sub/s.htm\"", "BODY BACKGROUND=\"bg.gif\"", "IMG SRC=\"pics/a.gif\"",
        "IMG SRC=\"PICS/A.GIF\"", "A HREF=\"missing.htm\"", "A HREF=\"MAILTO:ANN\"",
        "A HREF=\"http://example.org/\"", "FRAME SRC=\"../web/index.htm\"",
        "P BACKGROUND=\"bg.gif\""})
    tags.Add(t);
  TStringList results;
  // Shows that CollectLinkedFiles replaces the list, whereas ExtractTagsFromFile adds to it.
  results.Add("stale");
  CollectLinkedFiles("D:\\WEB\\INDEX.HTM", tags, results, false);
  // The A link comes last although its tag stands first; the other three keep the order of their
  // tags. "PICS/A.GIF" is dropped as the same file as "pics/a.gif", and the first spelling is
  // kept.
  EXPECT_EQ(Items(results), (Strings{"bg.gif", "pics/a.gif", "../web/index.htm", "sub/s.htm"}));
  // The last argument chooses the form: false gives the links as written in the tags, true the
  // full DOS names in upper case. The files and their order are the same.
  CollectLinkedFiles("D:\\WEB\\INDEX.HTM", tags, results, true);
  EXPECT_EQ(Items(results), (Strings{"D:\\WEB\\BG.GIF", "D:\\WEB\\PICS\\A.GIF",
                                     "D:\\WEB\\INDEX.HTM", "D:\\WEB\\SUB\\S.HTM"}));
}

TEST_F(RelinkDrive, LinkedFileAboveThePageOnlyWhenItExists) {
  TStringList tags, results;
  tags.Add("A HREF=\"../index.htm\"");
  CollectLinkedFiles("D:\\WEB\\SUB\\P.HTM", tags, results, true);
  EXPECT_TRUE(results.Empty());
  // The tags stay the same and just the disk changes, so the second result can come from nothing
  // but the check for the file.
  WriteAll({"WEB\\INDEX.HTM"});
  CollectLinkedFiles("D:\\WEB\\SUB\\P.HTM", tags, results, true);
  EXPECT_EQ(Items(results), (Strings{"D:\\WEB\\INDEX.HTM"}));
}

struct RelocateCase {
  const char* name;
  // Entries named KEEP are not linked by a page. Writing them makes the destination folder exist,
  // because RelocatePage fails when it is missing.
  Strings files;  // present besides the page
  const char* src;
  std::string page;
  const char* dest;
  // When true, a link to a present file shrinks to its bare name in upper case, as if the targets
  // lay beside the page. A local BASE is then turned into the page's own name, so that "#top"
  // still leads into the page. Without flat the BASE gets a new path to its old folder and the
  // links under it stay as they are.
  bool flat;
  // Compared byte for byte, so quotes, blanks, line ends, places and queries have to come through
  // as they were. Links with an outside scheme, links to missing files and links inside comments
  // stay untouched.
  std::string want;
};

TEST(RelinkPages, RelocatedPagesReachTheirTargets) {
  // Names are percent-encoded on writing, which also holds for names that stood unencoded in the
  // source. Parentheses stay in an ordinary attribute, A%20(1).PNG, but are encoded inside url(),
  // A%20%281%29.PNG, where a bare ")" could end the address. Upper case reaches just a to z: the
  // two bytes of the accented letter come out as %C3%A9, not as those of its capital.
  const RelocateCase cases[] = {
      {"published flat",
       {"WEB\\PICS\\A.GIF", "PRG\\UPL\\KEEP"},
       "D:\\WEB\\INDEX.HTM",
       "<IMG SRC=\"pics/a.gif\">\r\n",
       "D:\\PRG\\UPL\\INDEX.HTM",
       true,
       "<IMG SRC=\"A.GIF\">\r\n"},
      {"saved one level down",
       {"WEB\\PICS\\A.GIF", "WEB\\SUB\\KEEP"},
       "D:\\WEB\\INDEX.HTM",
       "<IMG SRC=\"pics/a.gif\">",
       "D:\\WEB\\SUB\\COPY.HTM",
       false,
       "<IMG SRC=\"FILE:///D|/WEB/PICS/A.GIF\">"},
      {"saved deeper",
       {"WEB\\A.GIF", "WEB\\SUB\\DEEP\\KEEP"},
       "D:\\WEB\\SUB\\P.HTM",
       "<IMG SRC=\"../a.gif\">",
       "D:\\WEB\\SUB\\DEEP\\P.HTM",
       false,
       "<IMG SRC=\"../../A.GIF\">"},
      {"saved one level up",
       {"WEB\\SUB\\X.GIF"},
       "D:\\WEB\\SUB\\P.HTM",
       "<IMG SRC=\"x.gif\">",
       "D:\\WEB\\P.HTM",
       false,
       "<IMG SRC=\"SUB/X.GIF\">"},
      {"outside, mail and missing links stay",
       {"WEB\\A.GIF"},
       "D:\\WEB\\P.HTM",
       "<A HREF=\"mailto:ann@example.org\"><A HREF=\"http://example.org/a.gif\">"
       "<IMG SRC=\"gone.gif\"><A HREF=\"https://example.org/\"><A HREF='ftp://x/a.gif'>",
       "D:\\P.HTM",
       false,
       "<A HREF=\"mailto:ann@example.org\"><A HREF=\"http://example.org/a.gif\">"
       "<IMG SRC=\"gone.gif\"><A HREF=\"https://example.org/\"><A HREF='ftp://x/a.gif'>"},
      {"single quotes, bare values, places and queries",
       {"WEB\\A.GIF", "WEB\\NEWS.HTM", "WEB\\B.HTM"},
       "D:\\WEB\\P.HTM",
       "<IMG SRC='a.gif' WIDTH=\"32\"><A HREF=NEWS.HTM#top>x</A>\r\n"
       "<A HREF=\"b.htm?x=1\"><A HREF=\"#top\"><A HREF='b.htm'>b.htm</A>",
       "D:\\P.HTM",
       false,
       "<IMG SRC='WEB/A.GIF' WIDTH=\"32\"><A HREF=WEB/NEWS.HTM#top>x</A>\r\n"
       "<A HREF=\"WEB/B.HTM?x=1\"><A HREF=\"#top\"><A HREF='WEB/B.HTM'>b.htm</A>"},
      {"published flat: single quotes and places kept",
       {"WEB\\PICS\\A.GIF", "WEB\\NEWS.HTM", "UPL\\KEEP"},
       "D:\\WEB\\P.HTM",
       "<IMG SRC='pics/a.gif'><A HREF = news.htm#top><A HREF=\"news.htm#top\">",
       "D:\\UPL\\P.HTM",
       true,
       "<IMG SRC='A.GIF'><A HREF = NEWS.HTM#top><A HREF=\"NEWS.HTM#top\">"},
      {"links in comments and text that quotes a link stay: they are no references",
       {"WEB\\A.GIF"},
       "D:\\WEB\\P.HTM",
       "<!-- <IMG SRC=\"a.gif\"> -->\nsee \"a.gif\" <IMG SRC=\"a.gif\">",
       "D:\\P.HTM",
       false,
       "<!-- <IMG SRC=\"a.gif\"> -->\nsee \"a.gif\" <IMG SRC=\"WEB/A.GIF\">"},
      {"two spellings of one file: both rewritten",
       {"WEB\\PICS\\A.GIF"},
       "D:\\WEB\\P.HTM",
       "<IMG SRC=\"Pics/A.gif\"><IMG SRC=\"PICS/A.GIF\">",
       "D:\\P.HTM",
       false,
       "<IMG SRC=\"WEB/PICS/A.GIF\"><IMG SRC=\"WEB/PICS/A.GIF\">"},
      {"each link rewritten where it stands: a new link that a later one names stays",
       {"WEB\\A.GIF", "WEB\\WEB\\A.GIF"},
       "D:\\WEB\\P.HTM",
       "<IMG SRC=\"a.gif\"><A HREF=\"WEB/A.GIF\">",
       "D:\\P.HTM",
       false,
       "<IMG SRC=\"WEB/A.GIF\"><A HREF=\"WEB/WEB/A.GIF\">"},
      {"published flat: escapes decoded, names written percent-encoded, blanks kept",
       {"WEB\\MY PAGE.HTM", "WEB\\caf\xC3\xA9.htm", "WEB\\PICS\\T.GIF", "WEB\\A (1).PNG",
        "UPL\\KEEP"},
       "D:\\WEB\\P.HTM",
       "<a href=\"my%20page.htm\"><a href=\"caf%C3%A9.htm#x\"><a href='MY%20PAGE.HTM'>"
       "<a href=\"my page.htm\"><a href=caf\xC3\xA9.htm><IMG SRC=\"pics/t.gif \">"
       "<img src=\"a (1).png\"><p style=\"background:url('a (1).png')\">",
       "D:\\UPL\\P.HTM",
       true,
       "<a href=\"MY%20PAGE.HTM\"><a href=\"CAF%C3%A9.HTM#x\"><a href='MY%20PAGE.HTM'>"
       "<a href=\"MY%20PAGE.HTM\"><a href=CAF%C3%A9.HTM><IMG SRC=\"T.GIF \">"
       "<img src=\"A%20(1).PNG\"><p style=\"background:url('A%20%281%29.PNG')\">"},
      {"published flat: every kind of reference, both spellings of one file",
       {"WEB\\img\\a.gif", "WEB\\img\\b.jpg", "WEB\\m.swf", "WEB\\p.jpg", "WEB\\s.css",
        "UPL\\KEEP"},
       "D:\\WEB\\P.HTM",
       "<td background=\"img/a.gif\"><img src=\"IMG/A.GIF\" srcset=\"img/b.jpg 2x, img/a.gif 3x\">"
       "<object data=m.swf><video poster=\"p.jpg\"><link rel=stylesheet href=\"s.css\">"
       "<p style=\"background:url('img/b.jpg')\"><style>b{background:url(img/a.gif)}</style>"
       "<!-- <img src=\"img/a.gif\"> -->",
       "D:\\UPL\\P.HTM",
       true,
       "<td background=\"A.GIF\"><img src=\"A.GIF\" srcset=\"B.JPG 2x, A.GIF 3x\">"
       "<object data=M.SWF><video poster=\"P.JPG\"><link rel=stylesheet href=\"S.CSS\">"
       "<p style=\"background:url('B.JPG')\"><style>b{background:url(A.GIF)}</style>"
       "<!-- <img src=\"img/a.gif\"> -->"},
      {"published flat: a STYLE attribute's url() quoted by character references",
       {"WEB\\img\\b.jpg", "UPL\\KEEP"},
       "D:\\WEB\\P.HTM",
       "<p style=\"background:url(&quot;img/b.jpg&quot;)\">",
       "D:\\UPL\\P.HTM",
       true,
       "<p style=\"background:url(&quot;B.JPG&quot;)\">"},
      {"published flat under a local BASE: the BASE names the page itself",
       {"WEB\\SUB\\A.GIF", "UPL\\KEEP"},
       "D:\\WEB\\P.HTM",
       "<base href=\"sub/\"><img src=\"a.gif\"><a href=\"#top\">",
       "D:\\UPL\\P.HTM",
       true,
       "<base href=\"P.HTM\"><img src=\"A.GIF\"><a href=\"#top\">"},
      {"saved elsewhere under a local BASE: the BASE names the same folder, links stay",
       {"WEB\\SUB\\A.GIF", "WEB\\A.GIF"},
       "D:\\WEB\\P.HTM",
       "<base href='sub/'><img src=\"a.gif\">",
       "D:\\P.HTM",
       false,
       "<base href='WEB/SUB/'><img src=\"a.gif\">"},
      {"an outside BASE: nothing changes",
       {"WEB\\A.GIF", "UPL\\KEEP"},
       "D:\\WEB\\P.HTM",
       "<base href=\"http://example.org/\"><img src=\"a.gif\"><a href=\"//cdn.example.org/a.gif\">",
       "D:\\UPL\\P.HTM",
       true,
       "<base href=\"http://example.org/\"><img src=\"a.gif\"><a "
       "href=\"//cdn.example.org/a.gif\">"},
      {"a tag over two lines",
       {"WEB\\A.GIF"},
       "D:\\WEB\\P.HTM",
       "<IMG\r\n SRC=\"a.gif\">",
       "D:\\P.HTM",
       false,
       "<IMG\r\n SRC=\"WEB/A.GIF\">"},
      {"rewritten in place",
       {"WEB\\PICS\\A.GIF"},
       "D:\\WEB\\P.HTM",
       "<IMG SRC=\"PICS\\A.GIF\">",
       "D:\\WEB\\P.HTM",
       false,
       "<IMG SRC=\"PICS/A.GIF\">"},
  };
  for (const RelocateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Files left over from an earlier case could make a link that should be missing find a target.
    TTestDrive fresh;  // each case on an empty drive D:
    for (const std::string& f : c.files) fresh.Write(f, "x");
    // Cuts off "D:\", because the drive helper takes names relative to the drive's root.
    fresh.Write(std::string(c.src).substr(3), c.page);
    // In the last case source and destination are the same file, so the source has to be read in
    // full before the destination is opened for writing.
    RelocatePage(c.src, c.dest, c.flat);
    EXPECT_EQ(fresh.Read(std::string(c.dest).substr(3)), c.want);
  }
}

// The links of a page judged from its file: each present target with its place or query.
Strings PresentTargets(const ShortString& page) {
  TStringList tags;
  ExtractTagsFromFile(page, tags);
  Strings out;
  // The name on disk in upper case makes two links equal when they reach the same file, however
  // they are spelled. What follows the file part is put back on, so "news.htm#top" and "news.htm"
  // stay different.
  for (const TLinkTarget& t : JudgeLinkTargets(page, tags))
    if (t.Exists())
      out.push_back(UpperCaseAZ(t.onDisk) +
                    std::string(t.value.view().substr(LinkFilePart(t.value.view()).size())));
  // Sorted, because just the set of targets matters here and not the order of the links. Repeated
  // targets stay in, so a lost link still shows.
  std::sort(out.begin(), out.end());
  return out;
}

// Save as anywhere keeps every link of the test site's home page reaching what it reached,
// places and queries included, however it was quoted; publishing leaves bare names.
TEST_F(RelinkDrive, TheSitesLinksStillReachTheirTargetsWhenSavedOrPublished) {
  WriteTestSite(drive);
  // The destination folders are made first because RelocatePage does not create them.
  std::filesystem::create_directories(drive.Host("web/sub/deep"));
  std::filesystem::create_directories(drive.Host("upl"));
  const Strings before = PresentTargets("D:\\WEB\\INDEX.HTM");
  // Guards the comparisons below: if no target were found at all, two empty lists would be equal
  // and prove nothing.
  ASSERT_EQ(before.size(), 9u);
  // One destination two levels down, one at the root above the page and one beside it, so that
  // links have to be written in different ways and still reach the same files.
  for (const char* dest : {"D:\\WEB\\SUB\\DEEP\\COPY.HTM", "D:\\COPY.HTM", "D:\\WEB\\COPY.HTM"}) {
    SCOPED_TRACE(dest);
    RelocatePage("D:\\WEB\\INDEX.HTM", dest, false);
    EXPECT_EQ(PresentTargets(dest), before);
  }
  RelocatePage("D:\\WEB\\INDEX.HTM", "D:\\UPL\\INDEX.HTM", true);
  const std::string flat = drive.Read("upl/INDEX.HTM");
  // The last three have to stay as written: a place within the page, a link to a missing file and
  // an outside address. The others show that place, query and kind of quote outlast the change of
  // name.
  for (const char* rewritten :
       {"href='NEWS.HTM#latest'", "href=NEWS.HTM?x=1>", "href=\"B.HTM#any\"", "href=\"TOP.HTM\"",
        "src='SUN.JPG'", "src=SUN.JPG?v=2 ", "src=\"LOGO.GIF\"", "href=\"#top\"",
        "href=\"gone.htm#x\"", "href=ftp://example.org/>"})
    EXPECT_NE(flat.find(rewritten), std::string::npos) << rewritten;
}

TEST_F(RelinkDrive, NotFlatWritesNamesAsSpelledOnDiskFlatInUpperCase) {
  // Disk and page spell the same name differently, so the results tell which spelling was used.
  // Without flat it is that of the disk, "Pics/logo.gif", in relative links and full addresses
  // alike; with flat it is upper case.
  drive.Write("Web/Pics/logo.gif", "x");
  drive.Write("Web/index.htm", "<IMG SRC=\"PICS/LOGO.GIF\">");
  std::filesystem::create_directories(drive.Host("Web/sub"));
  std::filesystem::create_directories(drive.Host("upl"));
  RelocatePage("D:\\WEB\\INDEX.HTM", "D:\\WEB\\COPY.HTM", false);
  EXPECT_EQ(drive.Read("Web/COPY.HTM"), "<IMG SRC=\"Pics/logo.gif\">");
  RelocatePage("D:\\WEB\\INDEX.HTM", "D:\\WEB\\SUB\\COPY.HTM", false);
  EXPECT_EQ(drive.Read("Web/sub/COPY.HTM"), "<IMG SRC=\"FILE:///D|/Web/Pics/logo.gif\">");
  RelocatePage("D:\\WEB\\INDEX.HTM", "D:\\UPL\\INDEX.HTM", true);
  EXPECT_EQ(drive.Read("upl/INDEX.HTM"), "<IMG SRC=\"LOGO.GIF\">");
}

TEST_F(RelinkDrive, TargetsOnlyTheRootDriveReachesGetAddressesWithoutDriveBar) {
  std::string outside = (std::filesystem::temp_directory_path() / "zendrel-out-XXXXXX").string();
  // mkdtemp replaces the six X in the string itself, so outside holds the real folder name
  // afterwards.
  ASSERT_NE(mkdtemp(outside.data()), nullptr);
  std::filesystem::path gif = std::filesystem::path(outside) / "x.gif";
  { std::ofstream(gif) << "x"; }
  // The path begins with a slash, so the address has three in a row and no drive part.
  const std::string address = "file://" + gif.string();
  drive.Write("WEB\\P.HTM", "<IMG SRC=\"" + address + "\">");
  RelocatePage("D:\\WEB\\P.HTM", "D:\\COPY.HTM", false);
  // The target lies outside drive D:, so the new address has no "D|". Just the scheme changes to
  // upper case, while the path keeps its case, because on the host another spelling would be
  // another file.
  EXPECT_EQ(drive.Read("COPY.HTM"), "<IMG SRC=\"FILE://" + gif.string() + "\">");
  RelocatePage("D:\\WEB\\P.HTM", "D:\\FLAT.HTM", true);
  EXPECT_EQ(drive.Read("FLAT.HTM"), "<IMG SRC=\"X.GIF\">");
  std::filesystem::remove_all(outside);
}

// A stylesheet copied flat: each url() and @import of a file that is there becomes its bare name
// in upper case, percent-encoded for an unquoted url(); every other byte stays.
TEST_F(RelinkDrive, FlatStylesheetsNameTheirFilesByBareNames) {
  WriteAll({"WEB\\IMG\\BG.GIF", "WEB\\CSS\\SUB\\X.CSS", "WEB\\IMG\\A (1).PNG"});
  // Holds an @import, a url() inside a comment, one to a missing file, and the same picture named
  // once with escapes and once in quotes. The comment and the missing file stay, with the blanks
  // around the quoted name.
  const std::string css =
      "@import \"sub/x.css\";\r\n/* url(../img/bg.gif) */\r\n"
      "body { background: url(../img/bg.gif) } a { background: url( '../img/gone.gif' ) }\r\n"
      "b { background: url(../img/a%20%281%29.png) } i { background: url(\"../img/a (1).png\") }";
  // The sheet itself is not on the drive: its name serves to resolve the relative links, and the
  // text comes from the second argument.
  EXPECT_EQ(FlatSheetText("D:\\WEB\\CSS\\SITE.CSS", css),
            "@import \"X.CSS\";\r\n/* url(../img/bg.gif) */\r\n"
            "body { background: url(BG.GIF) } a { background: url( '../img/gone.gif' ) }\r\n"
            "b { background: url(A%20%281%29.PNG) } i { background: url(\"A%20%281%29.PNG\") }");
}

TEST_F(RelinkDrive, DestinationTakesTheSourcesDateAndTime) {
  drive.Write("WEB\\P.HTM", "<B>");
  // A moment long past, so a destination that just kept its time of writing could not pass.
  const std::time_t past = 946684800;  // 2000-01-01
  ASSERT_TRUE(FileSetDate("D:\\WEB\\P.HTM", past));
  RelocatePage("D:\\WEB\\P.HTM", "D:\\WEB\\Q.HTM", false);
  EXPECT_EQ(FileGetDate("D:\\WEB\\Q.HTM"), past);
}

TEST_F(RelinkDrive, SourcesThatCannotBeReadWriteNothing) {
  // The length is given because the string would otherwise end at the zero byte. Seven bytes are
  // two tags of three and the zero between them.
  drive.Write("WEB\\ZERO.HTM", std::string("<B>\0<I>", 7));
  drive.Write("WEB\\BIG.HTM", std::string(65535, 'x'));
  drive.Write("WEB\\OK.HTM", "<B>");
  EXPECT_THROW(RelocatePage("D:\\WEB\\MISSING.HTM", "D:\\OUT.HTM", true), EInOutError);
  // A zero byte and a missing source raise the same exception, while a source above the length
  // limit raises an overflow.
  EXPECT_THROW(RelocatePage("D:\\WEB\\ZERO.HTM", "D:\\OUT.HTM", true), EInOutError);
  EXPECT_THROW(RelocatePage("D:\\WEB\\BIG.HTM", "D:\\OUT.HTM", true), EIntOverflow);
  // All three failures come before the destination is created. The next line has a good source and
  // fails at the destination instead.
  EXPECT_FALSE(drive.Exists("OUT.HTM"));
  EXPECT_THROW(RelocatePage("D:\\WEB\\OK.HTM", "D:\\NOFOLDER\\OUT.HTM", true), EFCreateError);
}

TEST_F(RelinkDrive, APageThatOutgrowsATextBufferWhileRewrittenWritesNothing) {
  drive.Write("WEB\\A.GIF", "x");
  // The page is filled with as many 17-byte tags as fit: 3854 of them make 65518 bytes. The longer
  // name adds 4 bytes to each, 80934 in all, which passes the limit of 65534 part of the way
  // through.
  std::string page;
  while (page.size() + 17 <= PPChar::MaxLength) page += "<IMG SRC=\"a.gif\">";
  drive.Write("WEB\\P.HTM", page);
  std::filesystem::create_directories(drive.Host("UPL"));
  EXPECT_THROW(RelocatePage("D:\\WEB\\P.HTM", "D:\\Q.HTM", false), EIntOverflow);  // "WEB/A.GIF"
  EXPECT_FALSE(drive.Exists("Q.HTM"));
  RelocatePage("D:\\WEB\\P.HTM", "D:\\UPL\\P.HTM", true);  // "A.GIF": no longer
  // "A.GIF" is as long as "a.gif", so the size must come out the same even this close to the
  // limit.
  EXPECT_EQ(drive.Read("UPL/P.HTM").size(), page.size());
}

}  // namespace
