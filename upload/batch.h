#pragma once
// The upload without a window ("--batch"): the site from the settings, the password from the
// keyring or standard input, progress lines on standard error, the summary on standard output.
// Nothing goes up while names clash or files come from folders not confirmed for the site.

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/shortstr.h"

class TPasswordStore;

struct TBatchOptions {
  bool PasswordStdin = false;          // the first line of In is the password
  std::vector<std::string> AllowFrom;  // host folders whose files (and those below) may go up
};

// Runs the upload of the hand-off file in Place; the exit status of cli.h.
int RunBatch(const ShortString& place, const TBatchOptions& options, TPasswordStore& store,
             std::istream& in, std::ostream& out, std::ostream& err);
