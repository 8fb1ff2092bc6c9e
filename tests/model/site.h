#pragma once
// A small site of real-looking pages on the temporary drive D:, shared by the tests of the link
// box, the link report and the command line, so that all of them judge the same links. The
// project D:\WEB\SITE.ZPJ holds INDEX.HTM (home) and NEWS.HTM; B.HTM is a file that is no page
// of it; TOP.HTM lies outside the project's folder. Names on disk are in lower case but one.

#include <string>

#include "tests/support/testdrive.h"

inline constexpr const char* kSiteProject = "D:\\WEB\\SITE.ZPJ";

// The home page, one line per group of links; the line numbers matter to the report's tests.
inline const std::string kSiteIndex =
    "<html><head><title>Home</title></head><body>\r\n"                                     // 1
    "<a name=\"top\"></a><h2 id=intro>Home</h2>\r\n"                                       // 2
    "<a href=\"mailto:ann@example.org\">a</a> <a href='MailTo:bob@example.org'>b</a>\r\n"  // 3
    "<a href=\"http://example.org/\">x</a> <a href=\"HTTP://EXAMPLE.NET\">x</a>\r\n"       // 4
    "<a href=\"https://example.org/\">x</a> <a href=ftp://example.org/>x</a> "
    "<a href=\"javascript:void(0)\">x</a>\r\n"  // 5
    "<a href=\"#top\">t</a> <a href=\"#intro\">i</a> <a href=\"#nowhere\">n</a> "
    "<a href=\"?q=1\">q</a>\r\n"  // 6
    "<a href='news.htm#latest'>l</a> <a href=\"news.htm#old\">o</a> "
    "<a href=NEWS.HTM?x=1>x</a>\r\n"      // 7
    "<a href=\"b.htm#any\">b</a> <a\r\n"  // 8
    " href=\"gone.htm#x\">g</a> <a href=\"../top.htm\">t</a> "
    "<a href=\"FILE:///D|/WEB/B.HTM\">f</a>\r\n"  // 9
    "<img src=\"http://example.org/a.gif\"> <img src='pics/sun.jpg'> "
    "<img src=pics/sun.jpg?v=2 width=3>\r\n"  // 10
    "<img src=\"pics/moon.jpg\"> <img src=\"data:image/gif;base64,R0\"> "
    "<img data-src=\"lazy.gif\" src=\"pics/logo.gif\">\r\n"                    // 11
    "<!-- <img src=\"incomment.gif\"> --> <a href=\"#nowhere\">again</a>\r\n"  // 12
    "</body></html>\r\n";                                                      // 13

inline const std::string kSiteNews =
    "<title>News</title><A NAME='latest'></A><a href=\"index.htm#top\">"
    "<a href=\"index.htm#bottom\">";

inline void WriteTestSite(const TTestDrive& drive) {
  drive.Write("web/index.htm", kSiteIndex);
  drive.Write("web/news.htm", kSiteNews);
  drive.Write("web/b.htm", "<a name=\"here\">");
  drive.Write("web/pics/sun.jpg", "j");
  drive.Write("web/pics/Logo.GIF", "g");
  drive.Write("top.htm", "t");
  drive.Write("web/site.zpj", "1\r\nD:\\WEB\\INDEX.HTM\r\nD:\\WEB\\NEWS.HTM\r\n");
}
