// The answers of outside addresses kept for a day: what is kept, how long, and what two runs
// writing the file leave in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "check/answercache.h"
#include "tests/support/testdrive.h"

namespace {

using V = TAddressAnswer::TVerdict;

class AnswerCache : public testing::Test {
 protected:
  std::string File() const { return drive.Host("answers.txt").string(); }
  std::string Text() const { return drive.Read("answers.txt"); }
  TTestDrive drive;
};

constexpr std::int64_t kNow = 1'700'000'000;

TEST_F(AnswerCache, KeepsAnswersOfTheServerForADay) {
  TAnswerCache cache(File());
  cache.Keep("http://a.example/", {V::Ok, 200, 0, "", "", kNow});
  cache.Keep("http://b.example/", {V::Moved, 200, 301, "https://b.example/", "", kNow});
  cache.Keep("http://c.example/", {V::Broken, 404, 0, "", "", kNow - 100});
  // Answers that may change soon are asked again next time.
  cache.Keep("http://d.example/", {V::Broken, 503, 0, "", "", kNow});
  cache.Keep("http://e.example/", {V::Broken, 0, 0, "", "connection refused", kNow});
  cache.Keep("http://f.example/", {V::Broken, 429, 0, "", "", kNow});
  ASSERT_TRUE(cache.Save(kNow));

  TAnswerCache again(File());
  again.Load(kNow + 60);
  EXPECT_EQ(again.Size(), 3u);
  ASSERT_NE(again.Find("http://b.example/"), nullptr);
  EXPECT_EQ(*again.Find("http://b.example/"),
            (TAddressAnswer{V::Moved, 200, 301, "https://b.example/", "", kNow}));
  EXPECT_EQ(again.Find("http://d.example/"), nullptr);

  TAnswerCache dayLater(File());
  dayLater.Load(kNow + TAnswerCache::kDay - 50);  // c was checked 100 s before the others
  EXPECT_EQ(dayLater.Size(), 2u);
  EXPECT_EQ(dayLater.Find("http://c.example/"), nullptr);
}

// Two runs that check different addresses both leave their answers; an address checked again
// and failing is forgotten; a damaged line is passed by.
TEST_F(AnswerCache, RunsMergeTheirAnswers) {
  TAnswerCache first(File());
  first.Keep("http://a.example/", {V::Ok, 200, 0, "", "", kNow});
  first.Keep("http://b.example/", {V::Ok, 200, 0, "", "", kNow});
  ASSERT_TRUE(first.Save(kNow));
  {
    std::ofstream damage(File(), std::ios::app);
    damage << "garbage\n" << kNow << "\tX\t1\t0\t\t\thttp://bad.example/\n";
  }
  TAnswerCache second(File());
  second.Keep("http://c.example/", {V::Ok, 200, 0, "", "", kNow + 5});
  second.Keep("http://b.example/", {V::Broken, 0, 0, "", "no such host", kNow + 5});
  ASSERT_TRUE(second.Save(kNow + 5));

  TAnswerCache read(File());
  read.Load(kNow + 10);
  EXPECT_EQ(read.Size(), 2u);
  EXPECT_NE(read.Find("http://a.example/"), nullptr);
  EXPECT_NE(read.Find("http://c.example/"), nullptr);
  EXPECT_EQ(read.Find("http://b.example/"), nullptr);
  EXPECT_EQ(Text().find("garbage"), std::string::npos);
}

TEST_F(AnswerCache, AFileThatCannotBeWrittenStaysAsItWas) {
  TAnswerCache none(drive.Host("missing/answers.txt").string());
  none.Load(kNow);
  EXPECT_EQ(none.Size(), 0u);
  none.Keep("http://a.example/", {V::Ok, 200, 0, "", "", kNow});
  EXPECT_FALSE(none.Save(kNow));
  EXPECT_TRUE(std::filesystem::is_empty(drive.Host("")));
}

}  // namespace
