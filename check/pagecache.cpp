/*
 * Keeps each page's findings under its text's hash and length, and fills in only what a call asks
 * for and the entry lacks. Markup goes to a pool that works while the loop reads outside links;
 * its results are stored after Finish.
 */
#include "check/pagecache.h"

#include <functional>
#include <unordered_set>

#include "check/place.h"

std::vector<const TPageCheckCache::TFound*> TPageCheckCache::Prepare(
    const std::vector<std::string_view>& pages, bool markup, bool outside) {
  std::vector<TKey> keys;
  keys.reserve(pages.size());
  std::vector<std::size_t> unchecked;  // indexes into Pages
  TMarkupPool pool;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    keys.push_back({std::hash<std::string_view>()(pages[i]), pages[i].size()});
    TFound& found = found_[keys.back()];
    if (markup && !found.markupDone) {
      found.markupDone = true;  // one page text listed twice is checked once
      pool.Add(pages[i]);
      unchecked.push_back(i);
    }
    if (outside && !found.outsideDone) {
      found.outside = OutsideLinksOf(pages[i]);
      found.outsideDone = true;
    }
  }
  std::vector<std::vector<TMarkupMessage>> checked;
  try {
    checked = pool.Finish();
  } catch (...) {
    // The pages were marked done when handed over; without this the next call would take their
    // missing results for clean markup.
    for (const std::size_t i : unchecked) found_[keys[i]].markupDone = false;
    throw;
  }
  // The pool answers in the order of Add, so checked[k] belongs to page unchecked[k].
  for (std::size_t k = 0; k < unchecked.size(); ++k) {
    TFound& found = found_[keys[unchecked[k]]];
    found.markup = std::move(checked[k]);
    TPlaceFinder places(pages[unchecked[k]]);
    found.markupOffsets.clear();
    for (const TMarkupMessage& m : found.markup)
      found.markupOffsets.push_back(places.OffsetOf(m.line, m.column));
  }
  std::unordered_set<TKey, TKeyHash> asked(keys.begin(), keys.end());
  std::erase_if(found_, [&](const auto& entry) { return !asked.contains(entry.first); });
  std::vector<const TFound*> result;
  // Pointers to the map's entries stay valid until the entry itself is erased.
  for (const TKey& key : keys) result.push_back(&found_.at(key));
  return result;
}
