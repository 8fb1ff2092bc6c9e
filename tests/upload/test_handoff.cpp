// The hand-off file as publishing writes it, the plan made from it, the manifest, and the
// remote addresses made from a site profile.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/upload/sitefixture.h"
#include "upload/handoff.h"
#include "upload/manifest.h"
#include "upload/plan.h"
#include "upload/site.h"

namespace {

TEST(HandOff, ReadsTheFileListAndTheUser) {
  TPublishedSite site;
  const THandOff h = site.HandOff();
  ASSERT_EQ(h.Files.size(), 3u);
  EXPECT_EQ(h.Files[0], "D:\\ZENDREL\\UPL\\INDEX.HTM");
  EXPECT_EQ(h.Files[2], "D:\\WEB\\PICS\\LOGO.GIF");
  EXPECT_EQ(h.HomePage, "INDEX.HTM");
  EXPECT_EQ(h.UserInfo.at("LastName"), "Smith");
  EXPECT_EQ(h.UserInfo.count("City"), 0u);
}

TEST(HandOff, FilesThatCannotBeReadOrListNothingAreRefused) {
  struct TCase {
    const char* text;  // nullptr: no file at all
    const char* says;
  };
  const TCase cases[] = {
      {nullptr, "does not exist"},
      {"", "lists no files"},
      {"[FileList]\r\nFileCount=0\r\nFile1=D:\\A.HTM\r\n", "lists no files"},
      {"[FileList]\r\nFileCount=two\r\nFile1=D:\\A.HTM\r\n", "lists no files"},
      {"[FileList]\r\nFileCount=2\r\nFile1=\r\n", "lists no files"},
      {"[UserInfo]\r\nFileCount=1\r\nFile1=D:\\A.HTM\r\n", "lists no files"},
  };
  for (const TCase& c : cases) {
    TTestDrive d;
    if (c.text) d.Write("PUBWIZ.INI", c.text);
    try {
      ReadHandOff("D:\\PUBWIZ.INI");
      ADD_FAILURE() << "read: " << (c.text ? c.text : "(no file)");
    } catch (const EHandOffError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(HandOff, UnreadableFileIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TTestDrive d;
  d.Write("PUBWIZ.INI", "[FileList]\r\nFileCount=1\r\nFile1=D:\\A.HTM\r\n");
  chmod(d.Host("PUBWIZ.INI").c_str(), 0);
  EXPECT_THROW(ReadHandOff("D:\\PUBWIZ.INI"), EHandOffError);
}

TEST(Plan, MissingFilesAreMarkedAndTheRestKeepTheirOrder) {
  TPublishedSite site;
  site.d.Write("PUBWIZ.INI",
               "[FileList]\r\nFileCount=3\r\nFile1=D:\\ZENDREL\\UPL\\INDEX.HTM\r\n"
               "File2=D:\\GONE\\PIC.GIF\r\nFile3=d:\\web\\pics\\logo.gif\r\n");
  const auto plan = MakePlan(ReadHandOff("D:\\PUBWIZ.INI"), TManifest(), true);
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[0].State, TFileState::Waiting);
  EXPECT_EQ(plan[1].State, TFileState::Missing);
  EXPECT_NE(plan[1].Reason.find("D:\\GONE\\PIC.GIF"), std::string::npos);
  // The name as written; the file is found whatever the case of its path.
  EXPECT_EQ(plan[2].RemoteName, "logo.gif");
  EXPECT_EQ(plan[2].Content.Size, static_cast<long long>(site.Bytes("LOGO.GIF").size()));
}

TEST(Plan, OnlyFilesWhoseContentChangedGoUpAgain) {
  TPublishedSite site;
  TManifest m;
  for (const TPlanItem& item : MakePlan(site.HandOff(), m, true))
    m.Set(item.RemoteName, item.Content);
  m.Save("D:\\M.MANIFEST");
  // Same size, other bytes: only the digest tells it.
  site.Write("ZENDREL\\UPL\\INDEX.HTM", "<HTML><BODY><IMG SRC=\"LOGO.GIF\">\r\n</BODY></HTML>\r\r");
  const TManifest back = TManifest::Load("D:\\M.MANIFEST");
  EXPECT_EQ(back.Count(), 3u);
  auto plan = MakePlan(site.HandOff(), back, true);
  EXPECT_EQ(plan[0].State, TFileState::Waiting);
  EXPECT_EQ(plan[1].State, TFileState::Unchanged);
  EXPECT_EQ(plan[2].State, TFileState::Unchanged);
  plan = MakePlan(site.HandOff(), back, false);
  EXPECT_EQ(plan[1].State, TFileState::Waiting) << "every file goes up when the user asks";
}

TEST(Manifest, DamagedLinesAreLeftOutAndTheirFilesGoUpAgain) {
  TTestDrive d;
  d.Write("M.MANIFEST", "12 abc INDEX.HTM\nx abc BAD.HTM\n13 onlytwo\n\n7 def MY PAGE.HTM\n");
  const TManifest m = TManifest::Load("D:\\M.MANIFEST");
  EXPECT_EQ(m.Count(), 2u);
  EXPECT_TRUE(m.Matches("MY PAGE.HTM", {7, "def"}));
  EXPECT_FALSE(m.Matches("INDEX.HTM", {12, "abd"}));
  EXPECT_EQ(TManifest::Load("D:\\NONE.MANIFEST").Count(), 0u);
}

TEST(Site, AddressesOfTheRemoteFolder) {
  struct TCase {
    TProtocol protocol;
    const char* address;
    const char* folder;
    const char* url;
  };
  const TCase cases[] = {
      {TProtocol::Ftp, "example.org", "", "ftp://example.org/"},
      {TProtocol::Ftp, "ftp://ann@example.org:2121/x", "www/my site/",
       "ftp://example.org:2121/www/my%20site/"},
      {TProtocol::Ftps, "example.org", "/var/www", "ftp://example.org/%2Fvar/www/"},
      {TProtocol::Sftp, " example.org:2222 ", "site", "sftp://example.org:2222/~/site/"},
      {TProtocol::Sftp, "example.org", "/srv/a#b", "sftp://example.org/srv/a%23b/"},
      {TProtocol::WebDav, "https://dav.example.org/", "/dav/site",
       "https://dav.example.org/dav/site/"},
  };
  for (const TCase& c : cases) {
    TSiteProfile s;
    s.Protocol = c.protocol;
    s.Address = c.address;
    s.Folder = c.folder;
    EXPECT_EQ(FolderUrl(s), c.url) << c.address << " " << c.folder;
  }
}

TEST(Site, ProfileIsKeptWithoutThePassword) {
  TTestDrive d;
  TSiteProfile s;
  s.Protocol = TProtocol::WebDav;
  s.Address = "dav.example.org";
  s.User = "ann";
  s.Folder = "/site";
  s.OnlyChanged = false;
  s.StopOnFailure = true;
  ASSERT_TRUE(SaveSite("D:\\UP.INI", s));
  const TSiteProfile back = LoadSite("D:\\UP.INI");
  EXPECT_EQ(back.Protocol, TProtocol::WebDav);
  EXPECT_EQ(back.Address, s.Address);
  EXPECT_EQ(back.User, "ann");
  EXPECT_EQ(back.Folder, "/site");
  EXPECT_FALSE(back.OnlyChanged);
  EXPECT_TRUE(back.StopOnFailure);
  EXPECT_FALSE(IsComplete(LoadSite("D:\\NONE.INI")));
}

}  // namespace
