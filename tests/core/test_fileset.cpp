// Writing a set of files into one folder: nothing under a real name until the set is committed,
// the names as the folder spells them, and what killed writers left taken away.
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

#include "platform/core/errors.h"
#include "platform/core/fileset.h"
#include "tests/support/testdrive.h"

namespace fs = std::filesystem;

namespace {

// The name of a temporary file of a process that has ended: one forked and killed.
std::string DeadProcessTemporary() {
  const pid_t child = fork();
  if (child == 0) raise(SIGKILL);
  waitpid(child, nullptr, 0);
  return ".zendrel-" + std::to_string(child) + "-1";
}

// The files take the spelling the folder has for them, their dates and modes; until the commit
// only temporary files are there, and the old files stay as they were.
TEST(FileSetWriter, FilesTakeTheirNamesOnlyAtTheCommit) {
  TTestDrive d;
  d.Write("upl/index.htm", "old home");
  fs::permissions(d.Host("upl/index.htm"), fs::perms(0640));
  {
    TFileSetWriter set("D:\\UPL\\");
    set.Add("INDEX.HTM", "new home", 1000000000);
    set.Add("A.HTM", "page a");
    EXPECT_EQ(d.Read("upl/index.htm"), "old home");
    EXPECT_FALSE(d.Exists("upl/A.HTM"));
    set.Commit();
  }
  EXPECT_EQ(Listing(d.Host("upl")), "A.HTM;index.htm;");
  EXPECT_EQ(d.Read("upl/index.htm"), "new home");
  EXPECT_EQ(fs::status(d.Host("upl/index.htm")).permissions(), fs::perms(0640));
  struct stat st;
  ASSERT_EQ(stat(d.Host("upl/index.htm").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 1000000000);
  EXPECT_EQ(d.Read("upl/A.HTM"), "page a");
}

// Copies of one date but other bytes differ in date within that second, so that a copy whose
// bytes changed while its source kept its date is seen as changed by what goes by size and date;
// the same bytes keep the same date.
TEST(FileSetWriter, OtherBytesOfOneDateGiveAnotherDate) {
  TTestDrive d;
  const auto dateOf = [&d](const char* bytes) {
    TFileSetWriter set("D:\\UPL\\");
    set.Add("INDEX.HTM", bytes, 1000000000);
    set.Commit();
    struct stat st;
    EXPECT_EQ(stat(d.Host("UPL/INDEX.HTM").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
    return st.st_mtim.tv_nsec;
  };
  const long first = dateOf("<a href=\"late.htm\">");
  EXPECT_NE(dateOf("<a href=\"LATE.HTM\">"), first);
  EXPECT_EQ(dateOf("<a href=\"late.htm\">"), first);
}

// A set given up before its commit leaves the folder as it found it, but for a folder it made.
TEST(FileSetWriter, ASetNotCommittedLeavesNothing) {
  TTestDrive d;
  {
    TFileSetWriter set("D:\\NEW");
    set.Add("A.HTM", "a");
  }
  EXPECT_EQ(Listing(d.Host("NEW")), "");
}

// The temporary files of writers that were killed go when the next set begins; those of a
// process that runs, and names that are not ours, stay.
TEST(FileSetWriter, LeftoversOfKilledWritersAreRemoved) {
  TTestDrive d;
  const std::string dead = DeadProcessTemporary();
  const std::string alive = ".zendrel-" + std::to_string(getpid()) + "-77";
  for (const std::string& name : {dead, alive, std::string(".zendrel-notes")})
    d.Write("upl/" + name, "x");
  TFileSetWriter set("D:\\UPL");
  EXPECT_EQ(Listing(d.Host("upl")), alive + ";.zendrel-notes;");
}

// What cannot be written is named: something else where the file goes, a read-only file, a
// folder that cannot be made; files added before stay usable.
TEST(FileSetWriter, FailuresNameTheFileOrTheFolder) {
  TTestDrive d;
  fs::create_directories(d.Host("upl/B.HTM"));
  d.Write("upl/C.HTM", "read-only");
  fs::permissions(d.Host("upl/C.HTM"), fs::perms(0444));
  TFileSetWriter set("D:\\UPL\\");
  set.Add("A.HTM", "a");
  const auto message = [&](const char* name) {
    try {
      set.Add(name, "x");
    } catch (const EFCreateError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message("B.HTM"), "Cannot create file D:\\UPL\\B.HTM");
  if (geteuid() != 0) {  // root may write anything
    EXPECT_EQ(message("C.HTM"), "Cannot create file D:\\UPL\\C.HTM");
  }
  EXPECT_EQ(message("X/Y.HTM"), "Cannot create file D:\\UPL\\X/Y.HTM");
  set.Commit();
  EXPECT_EQ(d.Read("upl/A.HTM"), "a");
  EXPECT_EQ(d.Read("upl/C.HTM"), "read-only");

  d.Write("FILE", "a file where the folder would go");
  try {
    TFileSetWriter inFile("D:\\FILE\\UPL");
    ADD_FAILURE() << "a folder made inside a file";
  } catch (const EZenError& e) {
    EXPECT_STREQ(e.what(), "Cannot create folder D:\\FILE\\UPL");
  }
}

}  // namespace
