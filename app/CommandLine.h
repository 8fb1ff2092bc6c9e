#pragma once
// The program's command line, decided before any window is made: "--check PROJECT" prints the
// link report of a project (with "--markup" its markup, with "--external" its outside
// addresses), "--publish PROJECT" publishes it as the window does, "--help" and "--version" say
// what they say; nothing of it needs a display.

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>

#include "check/markup.h"

class ShortString;

inline constexpr const char* kZendrelVersion = "1.03";

// "--publish PROJECT" with the program file's DOS path: the publishing subsystem's own
// (PublishProject), which the program hands in from above.
using TPublishCommand = int (*)(const std::string& project, const ShortString& programFile,
                                std::ostream& err);

// The exit status when the command line asks for one of these commands; nothing when the
// program should start its window (no arguments, or only the toolkit's own). Any other argument
// prints the usage on Err and gives 2.
std::optional<int> RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err,
                                  TPublishCommand publish);

// What a check reports beside the local links.
struct TCheckOptions {
  TMarkupChoice markup = TMarkupChoice::Off;
  bool external = false;  // the outside addresses; without it nothing touches the network
  bool fresh = false;     // ask about every outside address again, none from the kept answers
  std::chrono::milliseconds timeout{10000};  // for each request to an outside address
  std::string keepFile;   // the host path of the kept answers (OutsideAnswersFile); empty: none
  bool progress = false;  // tell on Err how far the outside addresses are
};

// Prints one line "FILE:LINE: LINK: reason" on Out for each problem of the links of the project
// Project (a host path, or a DOS path such as "D:\WEB\SITE.ZPJ"), FILE the page's host path,
// and a summary line on Err. Broken outside addresses are link lines too, and a moved one a
// line "FILE:LINE: LINK: note: ..."; after a page's link lines come its markup messages as
// "FILE:LINE:COL: error: ..." or "warning: ...". 0 when nothing is reported (notes aside), 1
// when something is, 2 when the project file cannot be read.
int CheckProject(const std::string& project, std::ostream& out, std::ostream& err,
                 const TCheckOptions& options = {});

// The file that keeps the answers of outside addresses for a day: in the folder of the settings
// file (beside the program, or the user's config folder for an installed program). Empty when
// that folder has no host path.
std::string OutsideAnswersFile();
