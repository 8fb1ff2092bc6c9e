/*
 * Writes the site report as text lines and counts them as problems or notes, and supplies the
 * progress line shown while addresses are checked. PrintSiteReport expects linkLines and
 * extras.pages to have an entry for each file.
 */
#include "check/printreport.h"

#include <chrono>
#include <memory>
#include <ostream>

namespace {

void PrintOutside(std::ostream& out, const std::string& file, const TOutsideRow& row) {
  out << file << ':' << row.line << ": " << row.written << ": " << (row.Note() ? "note: " : "")
      << AnswerText(row.answer) << '\n';
}

}  // namespace

TReportCounts PrintSiteReport(std::ostream& out, const std::vector<std::string>& files,
                              const std::vector<std::vector<TLinkLine>>& linkLines,
                              const TSiteChecks& extras) {
  TReportCounts counts;
  for (std::size_t p = 0; p < files.size(); ++p) {
    const std::vector<TLinkLine>& links = linkLines[p];
    const std::vector<TOutsideRow>& outside = extras.pages[p].outside;
    std::size_t l = 0, o = 0;
    while (l < links.size() || o < outside.size()) {
      // Merges two lists, each already sorted by offset. At equal offsets the local link's line
      // comes first, and once one list is used up the other is printed to its end.
      if (o == outside.size() || (l < links.size() && links[l].offset <= outside[o].offset)) {
        out << files[p] << ':' << links[l++].text << '\n';
        ++counts.problems;
      } else {
        const TOutsideRow& row = outside[o++];
        PrintOutside(out, files[p], row);
        ++(row.Note() ? counts.notes : counts.problems);
      }
    }
    for (const TMarkupMessage& m : extras.pages[p].markup) {
      out << files[p] << ':' << m.line << ':' << m.column << ": " << MarkupText(m) << '\n';
      ++counts.problems;
    }
  }
  return counts;
}

std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

THttpProgress LineProgress(std::ostream& err) {
  // Shared, because a std::function may be copied and its copies must keep to one time limit. Err
  // is held by reference and must outlive the progress.
  auto last = std::make_shared<std::chrono::steady_clock::time_point>();
  return [&err, last](std::size_t done, std::size_t total) {
    const auto now = std::chrono::steady_clock::now();
    // Tested before the time limit, so the line is cleared even when the last update was a moment
    // ago.
    if (done == total) {
      err << "\r\033[K" << std::flush;
    } else if (now - *last >= std::chrono::milliseconds(100)) {
      *last = now;
      err << "\rzendrel: checking outside addresses: " << done << " of " << total << std::flush;
    }
  };
}
