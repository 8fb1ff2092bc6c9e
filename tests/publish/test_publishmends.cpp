// Publishing's ways out: every one keeps what was typed, and each stop leaves the upload folder,
// the hand-off file and the files outside as they were.
#include <unistd.h>

#include "platform/ui/execute.h"
#include "tests/publish/publishfixture.h"

namespace fs = std::filesystem;

class TPublishStops : public TPublishTest {
 protected:
  // The default site (INDEX.HTM linking A.HTM and B.HTM) opened.
  void OpenSite(const std::string& pubWiz = "D:\\PRG\\pubwiz.sh") {
    Settings(kSite, pubWiz);
    Start();
  }
  // Types Text at the start of the home page.
  void TypeAtStart(const char* text) {
    form->Memo1->SetSelStart(0);
    QTest::keyClicks(form->Memo1, text);
  }
  // Nothing was written into the upload folder or the hand-off file, nothing started.
  void ExpectNothingPublished() {
    EXPECT_EQ(Uploaded(), std::vector<std::string>{});
    EXPECT_FALSE(drive.Exists("PRG\\pubwiz.ini"));
    EXPECT_FALSE(UploaderRan());
  }
  static constexpr const char* kStopped = "; the site is not published:\r\n";
};

// The upload program missing, and a clash: the typed text reaches the page's file, stays in
// the editor with the caret where it was, and nothing is published.
TEST_F(TPublishStops, EarlyWaysOutKeepWhatWasTyped) {
  OpenSite("D:\\PRG\\missing.sh");
  TypeAtStart("typed");
  PublishWithoutSummary();
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"PubWiz not defined or invalid; Select Options/Programs\r\n"});
  EXPECT_TRUE(form->Memo1->GetText().starts_with("typed<HTML>"));
  EXPECT_EQ(form->Memo1->GetSelStart(), 5);
  EXPECT_FALSE(form->Memo1->GetModified());
  EXPECT_TRUE(drive.Read("WEB\\INDEX.HTM").starts_with("typed<HTML>"));
  ExpectNothingPublished();

  drive.Write("WEB\\X\\A.HTM", "<P>another A.HTM</P>");
  Global->PubWiz->SetProgramName("D:\\PRG\\pubwiz.sh");
  Script().Reset();
  TypeAtStart("<A HREF=\"x/a.htm\">");
  PublishWithoutSummary();
  EXPECT_EQ(Script().Messages(), std::vector<std::string>{"Duplicate filename! (exists in two "
                                                          "different directories):\r\nA.HTM"});
  EXPECT_TRUE(drive.Read("WEB\\INDEX.HTM").starts_with("<A HREF=\"x/a.htm\">typed"));
  EXPECT_TRUE(form->Memo1->GetText().starts_with("<A HREF=\"x/a.htm\">typed"));
  ExpectNothingPublished();
}

// A page whose text could not be written stops publishing, naming the page: the one shown
// (its write fails now) and one left earlier (its write failed then).
TEST_F(TPublishStops, APageThatCouldNotBeSavedStopsIt) {
  OpenSite();
  // A folder where the page's file was: no write can replace it, not even root's.
  const auto blockFile = [this](const char* rel) {
    fs::remove(drive.Host(rel));
    fs::create_directories(drive.Host(rel));
  };
  blockFile("WEB/INDEX.HTM");
  TypeAtStart("typed");
  PublishWithoutSummary();
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"Could not save page:\r\nD:\\WEB\\INDEX.HTM"});
  EXPECT_TRUE(form->Memo1->GetText().starts_with("typed"));
  EXPECT_TRUE(form->Memo1->GetModified());
  ExpectNothingPublished();

  Script().Reset();
  Script().Answer(TMsgResult::Ok);
  Project->GoToPage("Page A");  // the home page's write fails again as it is left
  Script().Reset();
  PublishWithoutSummary();
  EXPECT_EQ(Script().Messages(), std::vector<std::string>{std::string("A page could not be saved") +
                                                          kStopped + "D:\\WEB\\INDEX.HTM"});
  ExpectNothingPublished();
}

// A file in the upload folder, a link or a folder where a page's copy goes: refused before
// anything is written; the link's target is never touched.
TEST_F(TPublishStops, TheUploadFolderIsNeverWrittenThroughOrOver) {
  drive.Write("PRG\\upl\\OLD.GIF", "old");
  drive.Write("WEB\\INDEX.HTM", Page("Home", "<IMG SRC=\"FILE:///D|/PRG/upl/OLD.GIF\">"));
  OpenSite();
  PublishWithoutSummary();
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{std::string("A file to publish lies in the upload folder") +
                                     kStopped + "D:\\PRG\\UPL\\OLD.GIF"});
  EXPECT_EQ(Uploaded(), std::vector<std::string>{"OLD.GIF"});
  form.reset();
  Script().Reset();

  drive.Write("WEB\\INDEX.HTM", Page("Home", "<A HREF=\"a.htm\"><A HREF=\"b.htm\">"));
  drive.Write("SECRET.TXT", "secret");
  fs::create_symlink(drive.Host("SECRET.TXT"), drive.Host("PRG/upl/INDEX.HTM"));
  fs::create_directories(drive.Host("PRG/upl/B.HTM"));
  OpenSite();
  PublishWithoutSummary();
  const std::string why = std::string("Something other than a file stands in the upload folder") +
                          kStopped + "D:\\PRG\\upl\\";
  EXPECT_EQ(Script().Messages(), (std::vector<std::string>{why + "INDEX.HTM", why + "B.HTM"}));
  EXPECT_EQ(drive.Read("SECRET.TXT"), "secret");
  EXPECT_FALSE(drive.Exists("PRG\\upl\\A.HTM"));
  EXPECT_FALSE(drive.Exists("PRG\\pubwiz.ini"));
  EXPECT_FALSE(UploaderRan());
}

// Publishing twice gives the same folder; a file an earlier publishing left stays. The second
// hand-off file writes "FileList" afresh, after the sections that stayed.
TEST_F(TPublishStops, EarlierFilesStayAndARepeatGivesTheSameFolder) {
  drive.Write("PRG\\upl\\GONE.HTM", "from before");
  OpenSite();
  Publish();
  const std::string index = drive.Read("PRG\\upl\\INDEX.HTM");
  Publish();
  EXPECT_EQ(Uploaded(), (std::vector<std::string>{"A.HTM", "B.HTM", "GONE.HTM", "INDEX.HTM"}));
  EXPECT_EQ(drive.Read("PRG\\upl\\INDEX.HTM"), index);
  EXPECT_EQ(drive.Read("PRG\\pubwiz.ini"),
            std::string(kHandOffTail) +
                "\r\n[FileList]\r\nFileCount=3\r\nFile1=D:\\PRG\\upl\\INDEX.HTM\r\n"
                "File2=D:\\PRG\\upl\\A.HTM\r\nFile3=D:\\PRG\\upl\\B.HTM\r\nHomePage=INDEX.HTM\r\n");
  EXPECT_EQ(drive.Read("PRG\\upl\\GONE.HTM"), "from before");
}

// No home page (an empty page order): nothing written, the upload program not started on the
// hand-off file of an earlier publishing.
TEST_F(TPublishStops, NoHomePageNoPublishing) {
  drive.Write("PRG\\pubwiz.ini", "[FileList]\r\nFileCount=1\r\nFile1=D:\\OLD.HTM\r\n");
  OpenSite();
  form->PageListBox->Clear();
  Project->TakeOrderFromList();
  PublishWithoutSummary();
  EXPECT_EQ(Script().Messages(), std::vector<std::string>{});
  EXPECT_EQ(drive.Read("PRG\\pubwiz.ini"), "[FileList]\r\nFileCount=1\r\nFile1=D:\\OLD.HTM\r\n");
  EXPECT_FALSE(UploaderRan());
}

// A hand-off file that cannot be written is reported; the upload program does not start.
TEST_F(TPublishStops, AFailedHandOffWriteStopsIt) {
  fs::create_directories(drive.Host("PRG/pubwiz.ini"));
  OpenSite();
  PublishWithoutSummary();
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"Cannot create file D:\\PRG\\pubwiz.ini"});
  EXPECT_FALSE(UploaderRan());
}

// The summary's figures; OK starts the upload program with no argument while the window is
// minimised, and the window comes back as it was. Cancel stops before the start.
TEST_F(TPublishStops, TheSummaryThenTheUploadProgramMinimised) {
  drive.Write("WEB\\INDEX.HTM", Page("Home", "<IMG SRC=\"k.gif\">"));
  drive.Write("WEB\\K.GIF", std::string(1536 - drive.Read("WEB\\INDEX.HTM").size(), 'k'));
  OpenSite();
  form->showMaximized();
  Publish(false);
  EXPECT_EQ(summary, (std::vector<std::string>{"Smith  Ann", "2", "1.500 KB   (1536 Bytes)"}));
  EXPECT_FALSE(UploaderRan());
  EXPECT_EQ(Project->FileCount(), 2);
  EXPECT_EQ(Project->TotalBytes(), 1536);

  Publish();
  EXPECT_TRUE(UploaderRan());
  EXPECT_EQ(drive.Read("PRG\\args.txt"), "0\n");
  EXPECT_TRUE(minimisedWhileRunning);
  EXPECT_TRUE(form->isMaximized());
  EXPECT_TRUE(form->isEnabled());
  EXPECT_EQ(CurrentTitle(), "Home");
}

// A linked page that cannot be copied (a zero byte in it) stops publishing with the error box:
// the pages copied before it stay, no empty copy is left behind, no hand-off file is written.
TEST_F(TPublishStops, AnErrorWhileCopyingLeavesNoEmptyCopies) {
  drive.Write("WEB\\INDEX.HTM", Page("Home", "<A HREF=\"a.htm\"><A HREF=\"bad.htm\">"));
  drive.Write("WEB\\BAD.HTM", std::string("<P>a zero\0byte</P>", 18));
  OpenSite();
  PublishWithoutSummary();
  ASSERT_EQ(Script().Messages().size(), 1u);
  EXPECT_TRUE(Script().Messages()[0].starts_with("I/O error: zero byte in page D:\\WEB\\BAD.HTM"));
  EXPECT_EQ(Uploaded(), (std::vector<std::string>{"A.HTM", "INDEX.HTM"}));
  EXPECT_FALSE(drive.Exists("PRG\\pubwiz.ini"));
  EXPECT_FALSE(UploaderRan());
  EXPECT_EQ(CurrentTitle(), "Home");
}
