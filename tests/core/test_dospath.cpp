#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/dospath.h"
#include "tests/support/testdrive.h"

namespace {

class DosPath : public ::testing::Test {
 protected:
  DosPath() {
    d.Write("WEB/Index.htm", "x");
    d.Write("Case/A.txt", "upper");
    d.Write("Case/a.txt", "lower");
    d.Write("Case/b.TXT", "");
    d.Write("Case/B.txt", "");
    d.Write("Case/\xC4.txt", "");  // A-umlaut in Windows-1252
  }
  ~DosPath() override { ResetDrives(); }
  std::string H(const char* rel) const { return d.Host(rel).string(); }
  TTestDrive d;
};

}  // namespace

TEST_F(DosPath, HostPathResolvesEachNameExactlyFirstThenIgnoringCase) {
  struct Case {
    const char* dos;
    const char* host;  // below D:'s folder
  } cases[] = {
      {"D:\\WEB\\Index.htm", "WEB/Index.htm"},
      {"D:\\WEB\\INDEX.HTM", "WEB/Index.htm"},
      {"d:\\web\\index.htm", "WEB/Index.htm"},
      {"D:\\Case\\a.txt", "Case/a.txt"},  // exact match wins over a case match
      {"D:\\Case\\A.txt", "Case/A.txt"},
      {"D:\\CASE\\A.TXT", "Case/A.txt"},  // two case matches: the smallest in byte order
      {"D:\\case\\b.txt", "Case/B.txt"},
      {"D:\\Case\\\xE4.txt", "Case/\xE4.txt"},  // only a to z fold: kept as written
      {"D:\\web\\New.HTM", "WEB/New.HTM"},      // no match: kept as written
      {"D:\\web\\NoDir\\X.htm", "WEB/NoDir/X.htm"},
      {"D:\\NoDir\\Deeper\\x.htm", "NoDir/Deeper/x.htm"},
      {"D:\\WEB\\index.htm\\x", "WEB/Index.htm/x"},  // a file holds no names: kept as written
      {"D:\\WEB\\Index.htm\\X", "WEB/Index.htm/X"},
      {"D:\\CASE\\a.TXT", "Case/A.txt"},
      {"D:\\\\WEB\\\\INDEX.HTM", "WEB/Index.htm"},
      {"D:\\WEB\\", "WEB"},
      {"D:\\WEB\\.\\..\\web\\index.htm", "WEB/Index.htm"},
      {"D:\\..\\..\\web", "WEB"},  // ".." never climbs above the drive's folder
      {"D:\\case\\..\\..\\CASE\\A.TXT", "Case/A.txt"},
      {"D:\\web\\nodir\\..\\INDEX.HTM", "WEB/Index.htm"},
  };
  for (const Case& c : cases) EXPECT_EQ(HostPathOf(c.dos), H(c.host)) << c.dos;
  EXPECT_EQ(HostPathOf("D:\\"), d.Root().string());
  EXPECT_EQ(HostPathOf("D:\\.."), d.Root().string());
}

TEST_F(DosPath, HostPathRefusesWhatIsNoDosPath) {
  const char* refused[] = {
      "",          "D:",     "D:WEB",         "\\WEB\\INDEX.HTM", "1:\\x",
      "Q:\\x",     "D:/WEB", "D:\\WEB/..\\x", "D:\\a/b",          "D:\\WEB\\..\\/",
      "WEB\\a.htm"};
  for (const char* dos : refused) EXPECT_EQ(HostPathOf(dos), "") << dos;
  EXPECT_EQ(HostPathOf(std::string_view("D:\\a\0b", 6)), "");
}

TEST_F(DosPath, DosPathThroughTheLongestDrivePrefix) {
  MapDrive('e', H("WEB"));
  std::filesystem::create_directories(d.Host("WEBX"));
  struct Case {
    std::string host;
    const char* dos;
  } cases[] = {
      {H("WEB/Index.htm"), "E:\\Index.htm"},
      {H("WEB"), "E:\\"},
      {H("WEBX/a.gif"), "D:\\WEBX\\a.gif"},  // a prefix counts only on a name boundary
      {d.Root().string(), "D:\\"},
      {d.Root().string() + "//WEB/./x/../Index.htm", "E:\\Index.htm"},
      {"/usr/bin", "Z:\\usr\\bin"},
      {"/", "Z:\\"},
      {"/a/\xE9t\xE9.htm", "Z:\\a\\\xE9t\xE9.htm"},
  };
  for (const Case& c : cases) {
    const auto dos = DosPathOf(c.host);
    ASSERT_TRUE(dos.has_value()) << c.host;
    EXPECT_EQ(*dos, c.dos) << c.host;
  }
  EXPECT_EQ(HostPathOf(*DosPathOf(H("Case/A.txt"))), H("Case/A.txt"));  // round trip
}

TEST_F(DosPath, DosPathRefusesHostNamesNoDosPathCanHold) {
  const std::string refused[] = {
      "",
      "relative/x",
      "/a\x01"
      "b",
      "/a\tb",
      "/a|b",
      "/a\\b",
      "/a:b",
      "/a\x7F",
      "/" + std::string(253, 'x'),  // "Z:\" and 253 characters: 256
  };
  for (const std::string& host : refused) EXPECT_FALSE(DosPathOf(host).has_value()) << host;
  EXPECT_EQ(DosPathOf("/" + std::string(252, 'x'))->size(), 255u);
  UnmapDrive('Z');
  EXPECT_FALSE(DosPathOf("/usr").has_value());
  EXPECT_EQ(HostPathOf("Z:\\usr"), "");
}

TEST_F(DosPath, DriveTable) {
  EXPECT_EQ(DriveHostDir('Z'), "/");
  EXPECT_EQ(DriveHostDir('d'), d.Root().string());
  MapDrive('F', "/tmp/x/");
  EXPECT_EQ(DriveHostDir('F'), "/tmp/x");
  MapDrive('G', "relative");  // not absolute: ignored
  EXPECT_EQ(DriveHostDir('G'), "");
  EXPECT_EQ(DriveHostDir('#'), "");
  UnmapDrive('F');
  EXPECT_EQ(DriveHostDir('F'), "");
  MapDrive('Z', "/tmp");
  ResetDrives();
  EXPECT_EQ(DriveHostDir('Z'), "/");
  EXPECT_EQ(DriveHostDir('D'), "");
}

TEST_F(DosPath, HostPathThroughSymbolicLinks) {
  std::filesystem::create_directory_symlink("WEB", d.Host("Link"));
  std::filesystem::create_symlink("nowhere", d.Host("Dead"));
  struct Case {
    const char* dos;
    const char* host;
    bool file;
  } cases[] = {
      {"D:\\LINK\\INDEX.HTM", "Link/Index.htm", true},
      {"D:\\Link\\Index.htm", "Link/Index.htm", true},
      {"D:\\Link", "Link", false},
      {"D:\\DEAD", "Dead", false},
      {"D:\\dead\\X", "Dead/X", false},  // a link to nothing holds no names
      {"D:\\Dead\\x", "Dead/x", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HostPathOf(c.dos), H(c.host)) << c.dos;
    EXPECT_EQ(FileExists(c.dos), c.file) << c.dos;
  }
  EXPECT_TRUE(DirectoryExists("D:\\LINK"));
}

TEST_F(DosPath, ChangesAfterALookupAreSeenAtTheNext) {
  namespace fs = std::filesystem;
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* dos;
    const char* host;
    bool exists;
  };
  const auto steps = [this](const std::string& dir) -> std::vector<Step> {
    const fs::path p = d.Host(dir);
    return {
        {"rename", [p] { fs::rename(p / "Page.htm", p / "page2.htm"); }, "PAGE.HTM", "PAGE.HTM",
         false},
        {"renamed", [] {}, "PAGE2.HTM", "page2.htm", true},
        {"create", [this, dir] { d.Write(dir + "/Page.HTM", ""); }, "PAGE.HTM", "Page.HTM", true},
        {"delete", [p] { fs::remove(p / "page2.htm"); }, "PAGE2.HTM", "PAGE2.HTM", false},
        {"replace the folder",
         [this, p, dir] {
           fs::rename(p, d.Host("Old" + dir));
           d.Write(dir + "/pAGE2.htm", "");
         },
         "PAGE2.HTM", "pAGE2.htm", true},
    };
  };
  // First right after each change (within the tick of the clock that stamps the folder, where
  // the kernel stamps coarsely); then with the folder's listing read when it was long settled.
  for (const bool settled : {false, true}) {
    const std::string dir = settled ? "Settled" : "Live";
    d.Write(dir + "/Page.htm", "");
    for (const Step& s : steps(dir)) {
      const std::string dos = "D:\\" + UpperCaseAZ(dir) + "\\" + s.dos;
      if (settled) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        HostPathOf(dos);
      }
      s.change();
      EXPECT_EQ(HostPathOf(dos), H((dir + "/" + s.host).c_str())) << dir << ": " << s.what;
      EXPECT_EQ(FileExists(dos), s.exists) << dir << ": " << s.what;
    }
  }
}

// The read-ahead hint opens regular files only: a FIFO with no writer, a folder and a missing
// file are passed by at once, and a file's bytes stay as they are.
TEST_F(DosPath, ReadAheadHintPassesByWhatIsNoRegularFile) {
  ASSERT_EQ(mkfifo(H("WEB/pipe.htm").c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  for (const char* path :
       {"D:\\WEB\\PIPE.HTM", "D:\\WEB", "D:\\WEB\\GONE.HTM", "D:\\WEB\\INDEX.HTM"})
    AdviseWillRead(path);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(d.Read("WEB/Index.htm"), "x");
}
