#pragma once
// The checks that a site's report adds to its links, over the pages' texts in memory: the
// markup of every page, and the outside addresses of them all, each address once. The markup
// check runs on several threads while the addresses are asked on one more.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/answer.h"
#include "check/markup.h"
#include "check/outside.h"
#include "check/outsidecheck.h"

struct TSiteCheckOptions {
  TMarkupChoice markup = TMarkupChoice::Off;
  bool outside = false;  // without it nothing touches the network
  TOutsideCheckOptions outsideOptions;
  THttpProgress progress;  // of the outside check
};

// A place where a page names an outside address that is broken, or has moved (a note).
struct TOutsideRow {
  std::size_t offset = 0;
  std::size_t line = 0;
  std::string written;  // as the page writes it
  TAddressAnswer answer;
  bool Note() const { return answer.verdict == TAddressAnswer::TVerdict::Moved; }
};

struct TPageChecks {
  std::vector<TOutsideRow> outside;    // in the order of the page
  std::vector<TMarkupMessage> markup;  // those the markup choice reports
};

struct TSiteChecks {
  std::vector<TPageChecks> pages;  // at the index of each page
  std::size_t addresses = 0;       // distinct outside addresses
  std::size_t kept = 0;            // answered from the last day's answers
  std::size_t stopped = 0;         // not checked
};

// Markup, when given, was handed every page already (and the pages' markup is then taken from
// it); otherwise the pages are handed to a pool of the call's own.
TSiteChecks RunSiteChecks(const std::vector<std::string_view>& pages,
                          const TSiteCheckOptions& options, TMarkupPool* markup = nullptr);

// The rows of Links whose address Answers holds as broken or moved.
std::vector<TOutsideRow> OutsideRows(
    const std::vector<TOutsideLink>& links,
    const std::unordered_map<std::string, TAddressAnswer>& answers);
