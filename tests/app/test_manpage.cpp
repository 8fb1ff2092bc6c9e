// The manual page the build writes and what "zendrel --help" prints both come from the one
// table of the command line, so that the two cannot disagree.
#include <gtest/gtest.h>

#include "app/Usage.h"
#include "tests/support/usageoutput.h"

TEST(ManPage, TheManualPageAndTheHelpAreWrittenFromTheTable) {
  EXPECT_EQ(FileText(ZENDREL_MANPAGE), ManPage(kZendrelUsage, ZENDREL_VERSION));
  EXPECT_EQ(HelpOutput(ZENDREL_EXE), HelpText(kZendrelUsage));
}
