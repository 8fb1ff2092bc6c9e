#include "platform/core/strlist.h"

#include <algorithm>
#include <iterator>

#include "platform/core/errors.h"

namespace {

std::ptrdiff_t Offset(std::size_t i) {
  return static_cast<std::ptrdiff_t>(i);
}

}  // namespace

void TStringList::Check(std::size_t i) const {
  if (i >= items_.size()) throw EListError();
}

void TStringList::Insert(std::size_t i, const ShortString& s) {
  if (i > items_.size()) throw EListError();
  items_.insert(items_.begin() + Offset(i), s);
}

void TStringList::Delete(std::size_t i) {
  Check(i);
  items_.erase(items_.begin() + Offset(i));
}

void TStringList::Move(std::size_t from, std::size_t to) {
  Check(from);
  Check(to);
  auto first = items_.begin();
  if (from < to)
    std::rotate(first + Offset(from), first + Offset(from) + 1, first + Offset(to) + 1);
  else if (to < from)
    std::rotate(first + Offset(to), first + Offset(from), first + Offset(from) + 1);
}

void TStringList::Exchange(std::size_t a, std::size_t b) {
  Check(a);
  Check(b);
  std::swap(items_[a], items_[b]);
}

int TStringList::IndexOf(std::string_view s) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (SameTextAZ(items_[i].view(), s)) return static_cast<int>(i);
  return -1;
}
