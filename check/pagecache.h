#pragma once
// What the markup check and the outside-address reading found in each page, kept from one
// report to the next while the page's text stays as it was: a report that follows the pages as
// they change checks again only the pages that changed. A page is known by its text's hash and
// length.

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/markup.h"
#include "check/outside.h"

class TPageCheckCache {
 public:
  struct TFound {
    bool markupDone = false;
    std::vector<TMarkupMessage> markup;
    std::vector<std::size_t> markupOffsets;  // where each message stands in the page
    bool outsideDone = false;
    std::vector<TOutsideLink> outside;
  };

  // Makes sure that each of Pages has what is asked for, the markup of the pages that lack it
  // checked on several threads, and gives what each has at its index. Forgets every page not
  // among them. The results stay valid until the next call.
  std::vector<const TFound*> Prepare(const std::vector<std::string_view>& pages, bool markup,
                                     bool outside);

 private:
  struct TKey {
    std::size_t hash = 0;
    std::size_t length = 0;
    bool operator==(const TKey&) const = default;
  };
  struct TKeyHash {
    std::size_t operator()(const TKey& k) const {
      return k.hash ^ (k.length * 0x9E3779B97F4A7C15u);
    }
  };
  std::unordered_map<TKey, TFound, TKeyHash> found_;
};
