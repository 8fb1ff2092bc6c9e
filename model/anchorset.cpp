/*
 * Packs sorted, distinct names into one string with an array of start offsets, which Contains
 * searches by halving.
 */
#include "model/anchorset.h"

#include <algorithm>

TAnchorSet::TAnchorSet(std::vector<std::string_view> names) {
  std::sort(names.begin(), names.end());
  // unique drops only neighbouring duplicates, so the sort must come first.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::size_t size = 0;
  for (std::string_view n : names) size += n.size();
  text_.reserve(size);
  starts_.reserve(names.size());
  for (std::string_view n : names) {
    // The start is taken before the name is appended: "a", "bc", "d" give "abcd" with starts 0, 1,
    // 3.
    starts_.push_back(static_cast<std::uint32_t>(text_.size()));
    text_ += n;
  }
}

std::string_view TAnchorSet::At(std::size_t i) const {
  // The last name has no following start and ends with the text.
  const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
  return std::string_view(text_).substr(starts_[i], end - starts_[i]);
}

bool TAnchorSet::Contains(std::string_view name) const {
  std::size_t lo = 0, hi = starts_.size();
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    const std::string_view at = At(mid);
    if (at == name) return true;
    if (at < name)
      lo = mid + 1;
    else
      hi = mid;
  }
  return false;
}
