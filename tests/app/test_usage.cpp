// Every option that "--help" and the manual page list is one the command line takes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Usage.h"
#include "tests/support/testdrive.h"

namespace {

// Publishing is not this test's: a --publish that gets this far publishes nothing.
int NoPublish(const std::string&, const ShortString&, std::ostream&) {
  return 0;
}

TEST(Usage, EveryListedOptionIsTakenByTheCommandLine) {
  TTestDrive drive;
  drive.Write("SITE.ZPJ", "1\r\n");
  ASSERT_FALSE(kZendrelUsage.options.empty());
  for (const TUsageOption& o : kZendrelUsage.options) {
    std::string_view names = o.names;
    while (!names.empty()) {
      const std::size_t comma = std::min(names.find(", "), names.size());
      std::vector<std::string> args{"zendrel"};
      // An option that goes with others is tried beside them, with the project last.
      if (o.text.starts_with("With --check")) args.push_back("--check");
      if (o.text.starts_with("With --external")) args.insert(args.end(), {"--check", "--external"});
      std::string name(names.substr(0, comma));
      // A value in capitals names what to give: a number does for every such option.
      if (const std::size_t eq = name.find('=');
          eq != std::string::npos &&
          name.find_first_of("abcdefghijklmnopqrstuvwxyz", eq) == std::string::npos) {
        name.resize(eq + 1);
        name.push_back('5');
      }
      args.push_back(name);
      if (!o.arg.empty() || args.size() > 2) args.push_back("D:\\SITE.ZPJ");
      names.remove_prefix(std::min(comma + 2, names.size()));
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      std::ostringstream out, err;
      EXPECT_TRUE(RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, NoPublish))
          << args[1] << " would open the window";
      EXPECT_EQ(err.str().find("Usage:"), std::string::npos) << o.names << " is refused";
    }
  }
}

}  // namespace
