// A publish killed at any moment (kill -9 of the real program, publishing headless) never leaves
// a short or empty file under a real name in the upload folder: each name holds its old file or
// its new one, whole. The next publish takes away what the killed one left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/publish/progfolder.h"

extern char** environ;

namespace {

constexpr int kPages = 150;

// Page I of the site in version Version: about 20 KB, linking the next pages and a picture.
std::string Page(int i, char version) {
  std::string text = "<html><head><title>Page " + std::to_string(i) + "</title></head><body>\r\n";
  for (int k = 1; k <= 8; ++k)
    text += "<a href=\"p" + std::to_string((i + k) % kPages) + ".htm\">next</a>\r\n";
  text += "<img src=\"pics/logo.gif\">\r\n";
  const std::string words = std::string("Version ") + version + " of the words of the page. ";
  while (text.size() < 20000 + static_cast<std::size_t>(version - 'A') * 700) text += words;
  return text + "</body></html>\r\n";
}

class PublishKilled : public ::testing::Test {
 protected:
  void SetUp() override {
    program = folder.AddProgram(ZENDREL_EXE);
    folder.Write("pics/logo.gif", "GIF89a");
    std::string project = "1\r\n";
    for (int i = 0; i < kPages; ++i)
      project += folder.Dos("site/p" + std::to_string(i) + ".htm") + "\r\n";
    folder.Write("site/site.zpj", project);
    folder.Write("site/pics/logo.gif", "GIF89a");
  }

  void WriteSite(char version) const {
    for (int i = 0; i < kPages; ++i)
      folder.Write("site/p" + std::to_string(i) + ".htm", Page(i, version));
  }

  // Starts a publish of the site; its process.
  pid_t StartPublish() const {
    std::vector<std::string> args =
        folder.Command({program.string(), "--publish", (folder.root / "site/site.zpj").string()});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    return rc == 0 ? pid : 0;
  }
  // A whole publish: its exit status.
  int Publish() const {
    const pid_t pid = StartPublish();
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The upload folder holds, under every real name, the file of Old or of New; names of Old
  // are all there. Temporary files are allowed.
  void ExpectWholeFiles(const std::map<std::string, std::string>& old,
                        const std::map<std::string, std::string>& next, const std::string& when) {
    const std::map<std::string, std::string> now = folder.Files("prog/upl");
    for (const auto& [name, bytes] : now) {
      if (name.starts_with(".zendrel-")) continue;
      const auto o = old.find(name);
      const auto n = next.find(name);
      const bool whole =
          (o != old.end() && o->second == bytes) || (n != next.end() && n->second == bytes);
      EXPECT_TRUE(whole) << name << " holds " << bytes.size() << " bytes, " << when;
    }
    for (const auto& [name, bytes] : old)
      EXPECT_TRUE(now.count(name)) << name << " is gone, " << when;
  }

  std::size_t Temporaries() const {
    std::size_t n = 0;
    for (const auto& [name, bytes] : folder.Files("prog/upl")) n += name.starts_with(".zendrel-");
    return n;
  }

  TProgFolder folder;
  std::filesystem::path program;
};

TEST_F(PublishKilled, EveryNameHoldsAWholeOldOrNewFile) {
  // The two versions as a whole publish writes them, and how long one takes.
  WriteSite('A');
  ASSERT_EQ(Publish(), 0);
  const std::map<std::string, std::string> versionA = folder.Files("prog/upl");
  ASSERT_EQ(versionA.size(), static_cast<std::size_t>(kPages));
  WriteSite('B');
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(Publish(), 0);
  const auto whole = std::chrono::steady_clock::now() - t0;
  const std::map<std::string, std::string> versionB = folder.Files("prog/upl");
  ASSERT_EQ(versionB.size(), versionA.size());
  ASSERT_NE(versionB.begin()->second, versionA.begin()->second);

  // Killed at moments spread over a whole publish, into the old version and into an empty folder.
  constexpr int kRounds = 40;
  std::size_t leftovers = 0;
  for (int round = 0; round < kRounds; ++round) {
    const bool empty = round % 2 == 1;
    std::filesystem::remove_all(folder.root / "prog/upl");
    if (!empty)
      for (const auto& [name, bytes] : versionA) folder.Write("prog/upl/" + name, bytes);
    const pid_t pid = StartPublish();
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(whole * round / kRounds);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    const std::string when =
        "killed after " + std::to_string(round) + "/" + std::to_string(kRounds) + " of a publish";
    ExpectWholeFiles(empty ? std::map<std::string, std::string>() : versionA, versionB, when);
    leftovers += Temporaries();
  }
  // The kills fell while files were being written at least once; the next publish takes away
  // what the last one left and writes the new version whole.
  EXPECT_GT(leftovers, 0u);
  ASSERT_EQ(Publish(), 0);
  EXPECT_EQ(Temporaries(), 0u);
  EXPECT_EQ(folder.Files("prog/upl"), versionB);
}

}  // namespace
