// Publishing through the real window: small sites on the temporary drive, published with the
// stub upload program; the upload folder, its pages' bytes and the hand-off file afterwards.
#include <functional>
#include <map>

#include "tests/publish/publishfixture.h"

namespace {

// One row of the site table. Each field has a default, so a row names only what it needs, in the
// order declared here, as designated initializers require. What a row leaves out is still checked:
// no messages means no box may appear, and no outside or unreached means those lists must stay
// empty.
struct TSiteCase {
  const char* name = "";
  std::map<std::string, std::string> files = {};  // below D:\WEB unless they start with "..\"
  std::vector<std::string> pages = {};            // the project file's pages, home page first
  std::function<void()> before = {};              // runs after the start, before Publish
  std::vector<std::string> messages = {};  // the boxes shown (a clash stops before the summary)
  std::vector<std::string> uploaded = {};  // the upload folder afterwards
  std::map<std::string, std::string> pageBytes = {};  // upload folder pages' bytes
  std::string fileList = {};                          // the hand-off file's "FileList"; empty: none
  std::vector<std::string> outside = {}, unreached = {};  // the summary's lists
};

// Serves both the source pages and the expected copies, so the two differ only in their links.
std::string Html(const std::string& body) {
  return "<HTML><BODY>" + body + "</BODY></HTML>\r\n";
}

}  // namespace

class TPublishSites : public TPublishTest {
 protected:
  // Uses only EXPECT checks, so a failing row still returns to the loop, which clears up before
  // the next row.
  void Run(const TSiteCase& c) {
    SCOPED_TRACE(c.name);
    // "..\PRIVATE\N.TXT" loses its first three characters and lands at D:\PRIVATE\N.TXT, while
    // "SUB\B.HTM" becomes D:\WEB\SUB\B.HTM.
    for (const auto& [path, bytes] : c.files)
      drive.Write(path.starts_with("..\\") ? path.substr(3) : "WEB\\" + path, bytes);
    drive.Write("WEB\\PUB.ZPJ", ProjectFile(1, c.pages));
    Settings("D:\\WEB\\PUB.ZPJ");
    Start();
    // Comes after Start because the step works on the opened project. An unset std::function tests
    // false; calling it would throw.
    if (c.before) c.before();
    // An empty fileList also picks the way of publishing: such a row has to stop before the
    // summary.
    if (c.fileList.empty())
      PublishWithoutSummary();
    else
      Publish();
    EXPECT_EQ(Script().Messages(), c.messages);
    // The whole folder is compared, so a stray copy fails too. Rows give the names alphabetically,
    // not in publishing order.
    EXPECT_EQ(Uploaded(), c.uploaded);
    for (const auto& [name, bytes] : c.pageBytes)
      EXPECT_EQ(drive.Read("PRG\\upl\\" + name), bytes) << name;
    // fileList already ends with a line break, so the one added here makes the blank line before
    // the next section.
    const std::string handOff = c.fileList.empty() ? "" : c.fileList + "\r\n" + kHandOffTail;
    EXPECT_EQ(drive.Read("PRG\\pubwiz.ini"), handOff);
    EXPECT_EQ(UploaderRan(), !c.fileList.empty());
    EXPECT_EQ(drive.Read("PRG\\ran.ini"), handOff);
    EXPECT_EQ(outside, c.outside);
    EXPECT_EQ(unreached, c.unreached);
  }
};

TEST_F(TPublishSites, TableOfSmallSites) {
  // In the first row "pics/./logo.gif" and "../PICS/LOGO.GIF" are one file, so it is listed once
  // and both links become LOGO.GIF. The missing gone.gif keeps its link and is not counted, which
  // leaves FileCount=4. Pages are listed from the upload folder, pictures from their own place in
  // the site.
  const TSiteCase cases[] = {
      {.name = "sub-folders, shared images, a missing one, a '.' step",
       .files = {{"INDEX.HTM", Html("<BODY BACKGROUND=\"pics/bg.gif\"><IMG SRC=\"pics/./logo.gif\">"
                                    "<A HREF=\"sub/b.htm\">b</A><IMG SRC=\"gone.gif\">")},
                 {"SUB\\B.HTM",
                  Html("<IMG SRC=\"../PICS/LOGO.GIF\"><A HREF=\"../index.htm\">h</A>")},
                 {"PICS\\BG.GIF", "bg"},
                 {"PICS\\LOGO.GIF", "logo"}},
       .pages = {"INDEX.HTM", "SUB\\B.HTM"},
       .uploaded = {"B.HTM", "INDEX.HTM"},
       .pageBytes = {{"INDEX.HTM", Html("<BODY BACKGROUND=\"BG.GIF\"><IMG SRC=\"LOGO.GIF\">"
                                        "<A HREF=\"B.HTM\">b</A><IMG SRC=\"gone.gif\">")},
                     {"B.HTM", Html("<IMG SRC=\"LOGO.GIF\"><A HREF=\"INDEX.HTM\">h</A>")}},
       .fileList = "[FileList]\r\nFileCount=4\r\nFile1=D:\\PRG\\upl\\INDEX.HTM\r\n"
                   "File2=D:\\WEB\\PICS\\BG.GIF\r\nFile3=D:\\WEB\\PICS\\LOGO.GIF\r\n"
                   "File4=D:\\PRG\\upl\\B.HTM\r\nHomePage=INDEX.HTM\r\n"},
      {.name = "'.html' pages in a sub-folder and a file from outside the project's folders",
       .files = {{"INDEX.HTML",
                  Html("<A HREF=\"sub/page.html\">p</A><A HREF=\"FILE:///D|/PRIVATE/N.TXT\">")},
                 {"SUB\\PAGE.HTML", Html("<A HREF=\"../index.html\">h</A>")},
                 {"..\\PRIVATE\\N.TXT", "secret"}},
       .pages = {"INDEX.HTML", "SUB\\PAGE.HTML"},
       .uploaded = {"INDEX.HTML", "PAGE.HTML"},
       .pageBytes = {{"INDEX.HTML", Html("<A HREF=\"PAGE.HTML\">p</A><A HREF=\"N.TXT\">")},
                     {"PAGE.HTML", Html("<A HREF=\"INDEX.HTML\">h</A>")}},
       .fileList = "[FileList]\r\nFileCount=3\r\nFile1=D:\\PRG\\upl\\INDEX.HTML\r\n"
                   "File2=D:\\PRG\\upl\\PAGE.HTML\r\nFile3=D:\\PRIVATE\\N.TXT\r\n"
                   "HomePage=INDEX.HTML\r\n",
       .outside = {"D:\\PRIVATE\\N.TXT"}},
      {.name = "two images of one name: a clash stops before anything is written",
       .files = {{"INDEX.HTM",
                  Html("<IMG SRC=\"a/x.gif\"><IMG SRC=\"b/X.GIF\"><A HREF=\"c/x.gif\">")},
                 {"A\\X.GIF", "a"},
                 {"B\\X.GIF", "b"},
                 {"C\\X.GIF", "c"}},
       .pages = {"INDEX.HTM"},
       .messages = {"Duplicate filename! (exists in two different directories):\r\nX.GIF",
                    "Duplicate filename! (exists in two different directories):\r\nX.GIF"}},
      {.name =
           "the home page set to another page: it comes first, the page no link reaches stays out",
       .files = {{"INDEX.HTM", Page("Home", "<A HREF=\"a.htm\">a</A><A HREF=\"b.htm\">b</A>")},
                 {"A.HTM", Page("Page A", "")},
                 {"B.HTM", Page("Page B", "")}},
       .pages = {"INDEX.HTM", "A.HTM", "B.HTM"},
       .before =
           [] {
             // SetHomePage takes no argument and works on the current page, so the page is changed
             // first.
             Project->GoToPage("Page A");
             Project->SetHomePage();
           },
       .uploaded = {"A.HTM", "B.HTM"},
       .fileList = "[FileList]\r\nFileCount=2\r\nFile1=D:\\PRG\\upl\\A.HTM\r\n"
                   "File2=D:\\PRG\\upl\\B.HTM\r\nHomePage=A.HTM\r\n",
       .unreached = {"D:\\WEB\\INDEX.HTM"}},
  };
  for (const TSiteCase& c : cases) {
    Run(c);
    // The window goes before the files it has open are removed.
    form.reset();
    // These lists belong to the fixture and outlast a row: N.TXT from the second row would fail
    // the third, which expects none.
    outside.clear();
    unreached.clear();
    std::filesystem::remove_all(drive.Host("PRG/upl"));
    // A hand-off file left here would keep its other sections at the next publishing, and
    // "FileList" would then follow them instead of coming first.
    std::filesystem::remove(drive.Host("PRG/pubwiz.ini"));
    std::filesystem::remove(drive.Host("PRG/ran.ini"));
    std::filesystem::remove_all(drive.Host("WEB"));
    Script().Reset();
  }
}
