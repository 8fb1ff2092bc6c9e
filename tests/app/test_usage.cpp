// Every option that "--help" and the manual page list is one the command line takes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Usage.h"
#include "tests/support/testdrive.h"

namespace {

TEST(Usage, EveryListedOptionIsTakenByTheCommandLine) {
  TTestDrive drive;
  drive.Write("SITE.ZPJ", "1\r\n");
  ASSERT_FALSE(kZendrelUsage.options.empty());
  for (const TUsageOption& o : kZendrelUsage.options) {
    std::string_view names = o.names;
    while (!names.empty()) {
      const std::size_t comma = std::min(names.find(", "), names.size());
      std::vector<std::string> args{"zendrel", std::string(names.substr(0, comma))};
      if (!o.arg.empty()) args.push_back("D:\\SITE.ZPJ");
      names.remove_prefix(std::min(comma + 2, names.size()));
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      std::ostringstream out, err;
      EXPECT_TRUE(RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err))
          << args[1] << " would open the window";
    }
  }
}

}  // namespace
