#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "tests/support/testdrive.h"

namespace fs = std::filesystem;

namespace {

bool IsRoot() {
  return geteuid() == 0;
}

mode_t ModeOf(const fs::path& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

TEST(PathText, ExtractSplitsAtTheLastBackslashOrColon) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
  } cases[] = {
      {"D:\\WEB\\SUB\\PAGE.HTM", "D:\\WEB\\SUB\\", "PAGE.HTM", ".HTM"},
      {"D:PAGE.HTM", "D:", "PAGE.HTM", ".HTM"},
      {"D:\\", "D:\\", "", ""},
      {"PAGE", "", "PAGE", ""},
      {"A.TAR.GZ", "", "A.TAR.GZ", ".GZ"},
      {"D:\\WEB.D\\README", "D:\\WEB.D\\", "README", ""},  // a dot in a folder is no extension
      {"D:\\WEB\\.profile", "D:\\WEB\\", ".profile", ".profile"},
      {"a/b.c/d", "", "a/b.c/d", ".c/d"},  // "/" is no separator of the platform's paths
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.path), c.dir) << c.path;
    EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
    EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
  }
}

TEST(FileOps, ExistsSizeAndDate) {
  TTestDrive d;
  d.Write("WEB/Index.htm", "12345");
  d.Write("WEB/empty.gif", "");
  struct Case {
    const char* dos;
    bool file, dir;
    long long size;
  } cases[] = {
      {"D:\\WEB\\INDEX.HTM", true, false, 5},
      {"D:\\web\\Empty.GIF", true, false, 0},
      {"D:\\WEB", false, true, -1},
      {"D:\\", false, true, -1},
      {"D:\\WEB\\MISSING.HTM", false, false, -1},
      {"D:\\WEB\\INDEX.HTM\\X", false, false, -1},
      {"Q:\\WEB", false, false, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileExists(c.dos), c.file) << c.dos;
    EXPECT_EQ(DirectoryExists(c.dos), c.dir) << c.dos;
    EXPECT_EQ(FileSizeOf(c.dos), c.size) << c.dos;
  }

  const std::time_t when = 946684800;  // 2000-01-01
  EXPECT_TRUE(FileSetDate("D:\\web\\index.htm", when));
  EXPECT_EQ(FileGetDate("D:\\WEB\\INDEX.HTM"), when);
  EXPECT_FALSE(FileGetDate("D:\\WEB\\MISSING.HTM").has_value());
  EXPECT_FALSE(FileSetDate("D:\\WEB\\MISSING.HTM", when));
}

TEST(FileOps, CreateDirAndDelete) {
  TTestDrive d;
  d.Write("web/a.htm", "x");
  EXPECT_TRUE(CreateDir("D:\\WEB\\UPL"));  // made inside the folder that is there: web
  EXPECT_TRUE(fs::is_directory(d.Host("web/UPL")));
  EXPECT_FALSE(CreateDir("D:\\WEB\\upl"));  // already exists
  EXPECT_FALSE(CreateDir("D:\\NONE\\SUB"));
  EXPECT_FALSE(CreateDir("Q:\\X"));
  EXPECT_TRUE(DeleteFileAt("D:\\WEB\\A.HTM"));
  EXPECT_FALSE(d.Exists("web/a.htm"));
  EXPECT_FALSE(DeleteFileAt("D:\\WEB\\A.HTM"));
  EXPECT_FALSE(DeleteFileAt("D:\\WEB\\UPL"));  // a folder is no file
}

TEST(ReadFile, ReadsFullChunksUntilTheEnd) {
  TTestDrive d;
  d.Write("4000.htm", std::string(4000, 'a'));
  d.Write("1999.htm", std::string(1999, 'b'));
  struct Case {
    const char* dos;
    std::vector<std::size_t> reads;
  } cases[] = {{"D:\\4000.HTM", {2000, 2000, 0}}, {"D:\\1999.HTM", {1999, 0}}};
  for (const Case& c : cases) {
    TReadFile f(c.dos);
    char buf[2000];
    for (std::size_t expected : c.reads) EXPECT_EQ(f.Read(buf, sizeof buf), expected) << c.dos;
  }
  const std::string raw("a\0b\r\nc\xFF", 7);
  d.Write("raw.bin", raw);
  EXPECT_EQ(ReadWholeFile("D:\\RAW.BIN"), raw);
  d.Write("big.bin", std::string(200000, 'z'));
  EXPECT_EQ(ReadWholeFile("D:\\big.bin").size(), 200000u);
}

TEST(ReadFile, MissingGivesInOutErrorUnopenableGivesOpenError) {
  TTestDrive d;
  fs::create_directories(d.Host("dir"));
  EXPECT_THROW(TReadFile("D:\\MISSING.HTM"), EInOutError);
  EXPECT_THROW(TReadFile("D:\\NODIR\\MISSING.HTM"), EInOutError);
  EXPECT_THROW(TReadFile("Q:\\A.HTM"), EInOutError);
  EXPECT_THROW(ReadWholeFile("D:\\MISSING.HTM"), EInOutError);
  EXPECT_THROW(TReadFile("D:\\DIR"), EFOpenError);
  ASSERT_EQ(mkfifo(d.Host("fifo").c_str(), 0600), 0);
  EXPECT_THROW(TReadFile("D:\\FIFO"), EFOpenError);  // and does not wait for a writer
  if (IsRoot()) GTEST_SKIP() << "permissions do not bind root";
  d.Write("locked.htm", "x");
  fs::permissions(d.Host("locked.htm"), fs::perms::none);
  EXPECT_THROW(TReadFile("D:\\LOCKED.HTM"), EFOpenError);
}

// Pieces of every size, across the buffer's refills and past it, give back the file's bytes.
TEST(ReadFile, PiecesOfAnySizeGiveTheBytesInOrder) {
  TTestDrive d;
  std::string bytes;
  for (int i = 0; i < 150000; ++i) bytes += static_cast<char>(i * 7 % 251);
  d.Write("mixed.bin", bytes);
  for (std::size_t piece : {1u, 2000u, 65535u, 65536u, 70000u, 200000u}) {
    TReadFile f("D:\\MIXED.BIN");
    std::string back;
    std::vector<char> buf(piece);
    std::size_t n;
    while ((n = f.Read(buf.data(), piece)) == piece) back.append(buf.data(), n);
    back.append(buf.data(), n);
    EXPECT_EQ(f.Read(buf.data(), piece), 0u) << piece;
    EXPECT_EQ(back, bytes) << piece;
  }
}

// The size seen at opening only sizes the buffer: bytes added later are read too.
TEST(ReadFile, ReadsWhatTheFileGainedAfterOpening) {
  TTestDrive d;
  d.Write("grow.htm", std::string(100, 'a'));
  TReadFile f("D:\\GROW.HTM");
  char buf[60];
  ASSERT_EQ(f.Read(buf, sizeof buf), 60u);
  d.Write("grow.htm", std::string(300, 'b'));  // rewritten in place, longer
  std::size_t rest = 0;
  while (const std::size_t n = f.Read(buf, sizeof buf)) rest += n;
  EXPECT_EQ(rest, 240u);
}

TEST(ReadFile, IfRegularLeavesAnythingButAFileUnopened) {
  TTestDrive d;
  fs::create_directories(d.Host("dir"));
  ASSERT_EQ(mkfifo(d.Host("fifo").c_str(), 0600), 0);
  d.Write("web/Page.htm", "page");
  for (const char* dos : {"D:\\MISSING.HTM", "D:\\NODIR\\MISSING.HTM", "Q:\\A.HTM", "D:\\DIR",
                          "D:\\FIFO", "D:\\", "D:\\WEB\\PAGE.HTM\\X"}) {
    TReadFile f(dos, TReadFile::TIfRegular{});
    EXPECT_FALSE(f.IsOpen()) << dos;
  }
  TReadFile f("D:\\WEB\\PAGE.HTM", TReadFile::TIfRegular{});
  ASSERT_TRUE(f.IsOpen());
  char buf[10];
  EXPECT_EQ(std::string(buf, f.Read(buf, sizeof buf)), "page");
  if (IsRoot()) GTEST_SKIP() << "permissions do not bind root";
  d.Write("locked.htm", "x");
  fs::permissions(d.Host("locked.htm"), fs::perms::none);
  EXPECT_THROW(TReadFile("D:\\LOCKED.HTM", TReadFile::TIfRegular{}), EFOpenError);
}

TEST(WriteFileReplacing, WritesNewAndReplacesOld) {
  TTestDrive d;
  d.Write("web/Old.htm", std::string(5000, 'o'));
  WriteFileReplacing("D:\\WEB\\OLD.HTM", "new");
  EXPECT_EQ(d.Read("web/Old.htm"), "new");  // the existing spelling is kept
  WriteFileReplacing("D:\\WEB\\New.htm", std::string("a\0b", 3));
  EXPECT_EQ(d.Read("web/New.htm"), std::string("a\0b", 3));
  WriteFileReplacing("D:\\WEB\\Empty.htm", "");
  EXPECT_TRUE(d.Exists("web/Empty.htm"));
  EXPECT_EQ(d.Read("web/Empty.htm"), "");
  EXPECT_EQ(std::distance(fs::directory_iterator(d.Host("web")), {}), 3);  // no temporary left

  const mode_t mask = umask(022);
  umask(mask);
  EXPECT_EQ(ModeOf(d.Host("web/New.htm")), 0666 & ~mask);
}

TEST(WriteFileReplacing, KeepsPermissionsAndWritesThroughLinks) {
  TTestDrive d;
  d.Write("web/page.htm", "old");
  fs::permissions(d.Host("web/page.htm"), fs::perms(0604));
  WriteFileReplacing("D:\\WEB\\PAGE.HTM", "new");
  EXPECT_EQ(ModeOf(d.Host("web/page.htm")), 0604u);

  d.Write("real/target.htm", "old");
  fs::create_symlink("../real/target.htm", d.Host("web/rel.htm"));
  fs::create_symlink(d.Host("web/rel.htm"), d.Host("web/abs.htm"));  // a chain of two
  WriteFileReplacing("D:\\WEB\\REL.HTM", "through relative");
  EXPECT_TRUE(fs::is_symlink(d.Host("web/rel.htm")));
  EXPECT_EQ(d.Read("real/target.htm"), "through relative");
  WriteFileReplacing("D:\\WEB\\ABS.HTM", "through chain");
  EXPECT_TRUE(fs::is_symlink(d.Host("web/abs.htm")));
  EXPECT_EQ(d.Read("real/target.htm"), "through chain");

  fs::create_symlink("loop2", d.Host("web/loop1"));
  fs::create_symlink("loop1", d.Host("web/loop2"));
  EXPECT_THROW(WriteFileReplacing("D:\\WEB\\LOOP1", "x"), EFCreateError);
}

// A save killed between writing its temporary file and renaming it leaves the file behind; the
// next save into that folder removes it, but never one of a process that still runs.
TEST(WriteFileReplacing, RemovesTemporariesOfProcessesThatEnded) {
  TTestDrive d;
  d.Write("web/page.htm", "old");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {  // leaves its temporary file as a save killed before the rename does
    const std::string name =
        d.Host("web").string() + "/.zendrel-" + std::to_string(getpid()) + "-1";
    close(open(name.c_str(), O_WRONLY | O_CREAT, 0600));
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::string dead = ".zendrel-" + std::to_string(child) + "-1";
  const std::string alive = ".zendrel-" + std::to_string(getpid()) + "-99";
  d.Write("web/" + alive, "x");
  d.Write("web/.zendrel-notes", "x");  // not a name of ours
  ASSERT_TRUE(d.Exists("web/" + dead));
  WriteFileReplacing("D:\\WEB\\PAGE.HTM", "new");
  EXPECT_EQ(d.Read("web/page.htm"), "new");
  EXPECT_EQ(Listing(d.Host("web")), alive + ";.zendrel-notes;page.htm;");
}

TEST(WriteFileReplacing, FailureRaisesAndLeavesTheOldFile) {
  TTestDrive d;
  fs::create_directories(d.Host("dir"));
  EXPECT_THROW(WriteFileReplacing("D:\\DIR", "x"), EFCreateError);  // a folder
  EXPECT_THROW(WriteFileReplacing("D:\\NODIR\\A.HTM", "x"), EFCreateError);
  EXPECT_THROW(WriteFileReplacing("Q:\\A.HTM", "x"), EFCreateError);
  EXPECT_THROW(WriteFileReplacing("D:\\A/B.HTM", "x"), EFCreateError);
  EXPECT_TRUE(fs::is_directory(d.Host("dir")));
  EXPECT_EQ(Listing(d.Root()), "dir;");

  if (IsRoot()) GTEST_SKIP() << "permissions do not bind root";
  // A folder that takes no new files: a new file cannot be made, an existing writable one is
  // written in place.
  d.Write("ro/page.htm", "old text");
  fs::permissions(d.Host("ro"), fs::perms(0555));
  EXPECT_THROW(WriteFileReplacing("D:\\RO\\NEW.HTM", "new"), EFCreateError);
  WriteFileReplacing("D:\\RO\\PAGE.HTM", "new, longer text");
  WriteFileReplacing("D:\\RO\\PAGE.HTM", "short");
  EXPECT_EQ(d.Read("ro/page.htm"), "short");
  EXPECT_EQ(Listing(d.Host("ro")), "page.htm;");
  fs::permissions(d.Host("ro"), fs::perms(0755));
  d.Write("ro/page.htm", "old text");

  // A read-only file in a writable folder is not replaced either, nor through a link to it.
  fs::permissions(d.Host("ro/page.htm"), fs::perms(0444));
  fs::create_symlink("page.htm", d.Host("ro/link.htm"));
  EXPECT_THROW(WriteFileReplacing("D:\\RO\\PAGE.HTM", "new"), EFCreateError);
  EXPECT_THROW(WriteFileReplacing("D:\\RO\\LINK.HTM", "new"), EFCreateError);
  EXPECT_EQ(d.Read("ro/page.htm"), "old text");
  EXPECT_EQ(ModeOf(d.Host("ro/page.htm")), 0444u);
  EXPECT_EQ(Listing(d.Host("ro")), "link.htm;page.htm;");
}
