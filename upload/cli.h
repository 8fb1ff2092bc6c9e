#pragma once
// The upload program's command line: "--help" and "--dry-run", and the exit statuses.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/shortstr.h"

// Exit statuses: everything went up (or nothing needed to); some files did not go up; the
// hand-off file could not be read or lists nothing, or the command line is wrong.
inline constexpr int kExitOk = 0;
inline constexpr int kExitSomeFailed = 1;
inline constexpr int kExitNoHandOff = 2;

struct TCommandLine {
  bool Help = false;
  bool DryRun = false;
  std::string Error;  // a word that is no option; empty when the line is good
};

TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The usage text that "--help" prints.
std::string UsageText();

// Prints what an upload would do, from the hand-off file and the settings in Place, and gives
// the exit status: kExitNoHandOff (with the reason on Err) when the hand-off file fails.
int DryRun(const ShortString& place, std::ostream& out, std::ostream& err);
