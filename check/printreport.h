#pragma once
// The site report as the command line prints it: for each page, the lines of its links and
// outside addresses in the order of the page, then its markup messages, each line beginning
// with the page's file name.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "check/httpcheck.h"
#include "check/sitechecks.h"

// A line that the check of local links made: where its link stands in the page, and what
// follows the file name ("LINE: LINK: reason").
struct TLinkLine {
  std::size_t offset = 0;
  std::string text;
};

struct TReportCounts {
  std::size_t problems = 0;
  std::size_t notes = 0;
};

// Prints the report of the pages named Files, their link lines and their checks (RunSiteChecks)
// at the same index.
TReportCounts PrintSiteReport(std::ostream& out, const std::vector<std::string>& files,
                              const std::vector<std::vector<TLinkLine>>& linkLines,
                              const TSiteChecks& extras);

// "N thing" or "N things".
std::string Count(std::size_t n, const char* one, const char* many);

// A progress of the outside check that rewrites one line on Err, at most ten times a second,
// and clears it when the check is done.
THttpProgress LineProgress(std::ostream& err);
