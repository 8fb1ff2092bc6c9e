// The manual page the build writes and what "zendrel-upload --help" prints both come from the
// one table of the command line, so that the two cannot disagree.
#include <gtest/gtest.h>

#include "tests/support/usageoutput.h"
#include "upload/usage.h"

TEST(ManPage, TheManualPageAndTheHelpAreWrittenFromTheTable) {
  EXPECT_EQ(FileText(ZENDREL_MANPAGE), ManPage(kUploadUsage, ZENDREL_VERSION));
  EXPECT_EQ(HelpOutput(ZENDREL_UPLOAD_EXE), HelpText(kUploadUsage));
}
