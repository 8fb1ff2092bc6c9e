#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/dircache.h"
#include "tests/support/testdrive.h"

namespace {

namespace fs = std::filesystem;

class DirCache : public ::testing::Test {
 protected:
  DirCache() {
    for (const char* name : {"A.txt", "a.txt", "b.TXT", "B.txt", "Only.htm", "\xC4.txt"})
      d.Write(std::string("F/") + name, "");
  }
  // A stat of the folder as it is now.
  struct stat Now() const {
    struct stat st;
    if (stat(dir.c_str(), &st) != 0) ADD_FAILURE() << "no folder " << dir;
    return st;
  }
  // A stat of the folder as if it had last changed an hour ago, long settled.
  struct stat Settled() const {
    struct stat st = Now();
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    st.st_mtim = st.st_ctim = {now.tv_sec - 3600, 12345};
    return st;
  }
  std::optional<std::string> Find(TDirCache& c, const struct stat& st, const char* name) {
    return c.Find(dir, st, name);
  }
  TTestDrive d;
  std::string dir = d.Host("F").string();
};

}  // namespace

TEST_F(DirCache, FindsTheNameItselfElseTheSmallestCaseMatch) {
  struct Case {
    const char* name;
    const char* found;  // nullptr: nothing
  } cases[] = {
      {"a.txt", "a.txt"},       {"A.txt", "A.txt"},    {"A.TXT", "A.txt"},
      {"b.txt", "B.txt"},       {"b.TXT", "b.TXT"},    {"only.HTM", "Only.htm"},
      {"\xC4.TXT", "\xC4.txt"}, {"\xE4.txt", nullptr}, {"Only", nullptr},
      {"Only.htm.", nullptr},   {"", nullptr},
  };
  TDirCache cache(4);
  const struct stat st = Settled();
  for (int pass = 0; pass < 2; ++pass) {  // a fresh listing, then the kept one
    for (const Case& c : cases) {
      const auto found = Find(cache, st, c.name);
      if (c.found)
        EXPECT_EQ(found, std::optional<std::string>(c.found)) << c.name;
      else
        EXPECT_FALSE(found.has_value()) << c.name << " gave " << *found;
    }
  }
  EXPECT_EQ(cache.Size(), 1u);
}

TEST_F(DirCache, KeptListingServesOnlyWhileTheFolderStatIsUnchanged) {
  TDirCache cache(4);
  const struct stat old = Settled();
  ASSERT_EQ(Find(cache, old, "ONLY.HTM"), "Only.htm");
  fs::rename(d.Host("F/Only.htm"), d.Host("F/only.HTM"));
  // The same stat as the read: the listing kept is what answers.
  EXPECT_EQ(Find(cache, old, "ONLY.HTM"), "Only.htm");
  struct Change {
    const char* what;
    void (*apply)(struct stat&);
  } changes[] = {
      {"device", [](struct stat& st) { ++st.st_dev; }},
      {"inode", [](struct stat& st) { ++st.st_ino; }},
      {"modification time", [](struct stat& st) { ++st.st_mtim.tv_nsec; }},
      {"change time", [](struct stat& st) { ++st.st_ctim.tv_nsec; }},
  };
  for (const Change& c : changes) {
    TDirCache fresh(4);
    ASSERT_EQ(Find(fresh, old, "ONLY.HTM"), "only.HTM");
    fs::rename(d.Host("F/only.HTM"), d.Host("F/Only.htm"));
    struct stat changed = old;
    c.apply(changed);
    EXPECT_EQ(Find(fresh, changed, "ONLY.HTM"), "Only.htm") << c.what;
    fs::rename(d.Host("F/Only.htm"), d.Host("F/only.HTM"));
  }
}

TEST_F(DirCache, ListingReadSoonAfterAChangeIsReadAgain) {
  // A change in the same tick of the file system's clock as a read leaves the folder's times as
  // they were, so a listing read that soon after the folder's stamp is never reused. Each stamp
  // is taken from the clock just before its case, so a slow run cannot age it past the limit.
  struct Stamp {
    const char* what;
    timespec (*when)(const timespec& now);
  } stamps[] = {
      {"just now", [](const timespec& now) { return now; }},
      {"a second ahead of this clock",
       [](const timespec& now) {
         return timespec{now.tv_sec + 1, now.tv_nsec};
       }},
      // Half a second to a second and a half ago: long settled for a clock of nanoseconds, but
      // not for one of whole seconds.
      {"about a second ago, in whole seconds",
       [](const timespec& now) {
         return timespec{now.tv_sec - (now.tv_nsec < 500'000'000 ? 1 : 0), 0};
       }},
  };
  for (const Stamp& s : stamps) {
    TDirCache cache(4);
    struct stat st = Now();
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    st.st_mtim = st.st_ctim = s.when(now);
    ASSERT_FALSE(Find(cache, st, "NEW.HTM").has_value()) << s.what;
    d.Write("F/New.htm", "");
    EXPECT_EQ(Find(cache, st, "NEW.HTM"), "New.htm") << s.what;
    fs::remove(d.Host("F/New.htm"));
    EXPECT_FALSE(Find(cache, st, "NEW.HTM").has_value()) << s.what;
  }
}

TEST_F(DirCache, KeepsAtMostItsCapacityDroppingTheLeastRecentlyUsed) {
  for (const char* f : {"G/x", "H/x"}) d.Write(f, "");
  const std::string g = d.Host("G").string(), h = d.Host("H").string();
  TDirCache cache(2);
  const struct stat stF = Settled();
  struct stat stG, stH;
  ASSERT_EQ(stat(g.c_str(), &stG), 0);
  ASSERT_EQ(stat(h.c_str(), &stH), 0);
  stG.st_mtim = stG.st_ctim = stH.st_mtim = stH.st_ctim = stF.st_ctim;
  ASSERT_TRUE(Find(cache, stF, "ONLY.HTM"));
  ASSERT_TRUE(cache.Find(g, stG, "X"));
  ASSERT_TRUE(Find(cache, stF, "ONLY.HTM"));  // F used last: G is the least recent
  d.Write("F/y", "");
  d.Write("G/y", "");
  ASSERT_TRUE(cache.Find(h, stH, "X"));
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_FALSE(Find(cache, stF, "Y").has_value()) << "F's listing is the one kept";
  EXPECT_EQ(cache.Find(g, stG, "Y"), "y") << "G's listing was dropped and read again";
}

TEST_F(DirCache, FolderThatCannotBeReadGivesNothingAndIsNotKept) {
  TDirCache cache(4);
  const struct stat st = Settled();
  EXPECT_FALSE(cache.Find(dir + "/missing", st, "x").has_value());
  EXPECT_FALSE(cache.Find(dir + "/Only.htm", st, "x").has_value());
  EXPECT_EQ(cache.Size(), 0u);
}
