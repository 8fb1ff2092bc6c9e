/*
 * Keeps the titles in a vector for order and, beside it, a count per folded title for quick
 * lookups. Add and Delete change both together, while Exchange touches only the order.
 */
#include "model/titlelist.h"

#include <utility>

#include "platform/core/errors.h"

const ShortString& TTitleList::operator[](std::size_t i) const {
  Check(i);
  return items_[i];
}

void TTitleList::Add(const ShortString& s) {
  items_.push_back(s);
  ++folded_[UpperCaseAZ(s)];
}

void TTitleList::Delete(std::size_t i) {
  Check(i);
  // Must come before the erase, because Forget gets a reference into the list itself.
  Forget(items_[i]);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
}

void TTitleList::Exchange(std::size_t a, std::size_t b) {
  Check(a);
  Check(b);
  std::swap(items_[a], items_[b]);
}

void TTitleList::Clear() {
  items_.clear();
  folded_.clear();
  hints_.clear();
}

bool TTitleList::Contains(std::string_view s) const {
  return folded_.contains(UpperCaseAZ(s));
}

int TTitleList::IndexOf(std::string_view s) const {
  // A miss ends here without a scan.
  if (!Contains(s)) return -1;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (SameTextAZ(items_[i], s)) return static_cast<int>(i);
  return -1;
}

void TTitleList::Check(std::size_t i) const {
  if (i >= items_.size()) throw EListError();
}

long long& TTitleList::SuffixHint(std::string_view base, std::size_t limit) const {
  return hints_.try_emplace(std::to_string(limit) + ":" + UpperCaseAZ(base), 1).first->second;
}

// All hints go, since the title leaving may free a number below any of them. With "Page" and
// "PAGE" both listed, the count is 2 and the key stays until the second one goes.
void TTitleList::Forget(const ShortString& s) {
  hints_.clear();
  const auto it = folded_.find(UpperCaseAZ(s));
  if (it != folded_.end() && --it->second == 0) folded_.erase(it);
}
