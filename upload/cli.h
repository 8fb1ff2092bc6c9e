#pragma once
// The upload program's command line: "--help", "--dry-run", "--batch" with its options, and the
// exit statuses.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/shortstr.h"

// Exit statuses: everything went up (or nothing needed to); some files did not go up; the
// hand-off file could not be read or lists nothing, the upload was refused before anything
// went up (clashing names, unconfirmed folders, no site or password), or the command line is
// wrong.
inline constexpr int kExitOk = 0;
inline constexpr int kExitSomeFailed = 1;
inline constexpr int kExitNoHandOff = 2;

struct TCommandLine {
  bool Help = false;
  bool DryRun = false;
  bool Batch = false;
  bool PasswordStdin = false;          // the password is the first line of standard input
  std::vector<std::string> AllowFrom;  // host folders whose files may go up in a batch run
  std::string Error;                   // what is wrong with the line; empty when it is good
};

TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The usage text that "--help" prints.
std::string UsageText();

// Prints what an upload would do, from the hand-off file and the settings in Place, and gives
// the exit status: kExitNoHandOff (with the reason on Err) when the hand-off file fails.
int DryRun(const ShortString& place, std::ostream& out, std::ostream& err);
