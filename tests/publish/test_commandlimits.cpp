// The command line's commands on input no project can be: each ends at once with status 2 and
// says why, whatever the file is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "publish/CommandLinePublish.h"
#include "tests/support/testdrive.h"

namespace fs = std::filesystem;

namespace {

TEST(CommandLineLimits, ProjectsThatCannotBeAreRefusedBeforeTheyAreRead) {
  TTestDrive drive;
  drive.Write("HUGE.ZPJ", "1\r\n");
  fs::resize_file(drive.Host("HUGE.ZPJ"), 8ULL << 30);         // sparse: a read would take 8 GB
  ASSERT_EQ(mkfifo(drive.Host("PIPE.ZPJ").c_str(), 0600), 0);  // a read would wait for ever
  const struct {
    const char* project;
    const char* says;
  } cases[] = {
      {"D:\\HUGE.ZPJ", "zendrel: project file too large: D:\\HUGE.ZPJ\n"},
      {"D:\\PIPE.ZPJ", "zendrel: could not open project: D:\\PIPE.ZPJ\n"},
  };
  for (const auto& c : cases)
    for (const char* command : {"--check", "--publish"}) {
      SCOPED_TRACE(std::string(command) + " " + c.project);
      std::vector<std::string> args = {"zendrel", command, c.project};
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      std::ostringstream out, err;
      EXPECT_EQ(
          RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, PublishProject), 2);
      EXPECT_EQ(err.str(), c.says);
      EXPECT_EQ(out.str(), "");
    }
}

}  // namespace
