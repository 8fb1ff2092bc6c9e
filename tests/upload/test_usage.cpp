// Every option that "--help" and the manual page list is one the command line takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "upload/cli.h"
#include "upload/usage.h"

namespace {

TEST(Usage, EveryListedOptionIsTakenByTheCommandLine) {
  ASSERT_FALSE(kUploadUsage.options.empty());
  for (const TUsageOption& o : kUploadUsage.options) {
    std::string_view names = o.names;
    while (!names.empty()) {
      const std::size_t comma = std::min(names.find(", "), names.size());
      std::vector<std::string> args;
      // An option that goes with another is tried beside it.
      if (o.text.starts_with("With --batch")) args.push_back("--batch");
      args.emplace_back(names.substr(0, comma));
      if (!o.arg.empty()) args.push_back("/tmp");
      names.remove_prefix(std::min(comma + 2, names.size()));
      EXPECT_EQ(ParseCommandLine(args).Error, "") << args.back();
    }
  }
  EXPECT_NE(ParseCommandLine({"--no-such-option"}).Error, "");
}

}  // namespace
