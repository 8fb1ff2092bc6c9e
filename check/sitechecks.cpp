/*
 * Runs the markup check and the outside check side by side and joins their results by page index.
 * The thread for the addresses works on locals of RunSiteChecks by reference, so it is joined
 * before those are read or the function ends.
 */
#include "check/sitechecks.h"

#include <exception>
#include <thread>

std::vector<TOutsideRow> OutsideRows(
    const std::vector<TOutsideLink>& links,
    const std::unordered_map<std::string, TAddressAnswer>& answers) {
  std::vector<TOutsideRow> rows;
  for (const TOutsideLink& link : links) {
    const auto it = answers.find(link.address);
    // An address without an answer was not reached before the check stopped, so it gives no row.
    if (it == answers.end() || it->second.verdict == TAddressAnswer::TVerdict::Ok) continue;
    rows.push_back({link.offset, link.line, link.written, it->second});
  }
  return rows;
}

TSiteChecks RunSiteChecks(const std::vector<std::string_view>& pages,
                          const TSiteCheckOptions& options, TMarkupPool* markup) {
  TSiteChecks site;
  site.pages.resize(pages.size());
  std::vector<std::vector<TOutsideLink>> links;
  TOutsideAnswers answers;
  std::exception_ptr failed;
  std::thread outside;
  if (options.outside) {
    links.reserve(pages.size());
    for (const std::string_view page : pages) links.push_back(OutsideLinksOf(page));
    outside = std::thread([&] {
      try {
        answers = CheckOutside(DistinctAddresses(links), options.outsideOptions, options.progress);
      } catch (...) {
        // An exception leaving the thread would end the program; it is kept here and thrown again
        // after the join.
        failed = std::current_exception();
      }
    });
  }
  if (options.markup != TMarkupChoice::Off) {
    try {
      std::vector<std::vector<TMarkupMessage>> found =
          markup ? markup->Finish() : CheckMarkupOfPages(pages);
      for (std::size_t i = 0; i < pages.size() && i < found.size(); ++i)
        for (TMarkupMessage& m : found[i])
          if (Reports(options.markup, m)) site.pages[i].markup.push_back(std::move(m));
    } catch (...) {
      // Destroying a thread that is still joinable would end the program.
      if (outside.joinable()) outside.join();
      throw;
    }
  }
  if (outside.joinable()) outside.join();
  if (failed) std::rethrow_exception(failed);
  for (std::size_t i = 0; i < links.size(); ++i)
    site.pages[i].outside = OutsideRows(links[i], answers.answers);
  // Stopped addresses are not among the answers, so the sum counts each address once: 7 answered
  // and 3 stopped make 10.
  site.addresses = answers.answers.size() + answers.stopped;
  site.kept = answers.kept;
  site.stopped = answers.stopped;
  return site;
}
