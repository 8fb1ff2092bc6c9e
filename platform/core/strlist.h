#pragma once
// TStringList: the platform's ordered list of short strings. IndexOf ignores the case of a to z.
// An index outside the list raises EListError.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/shortstr.h"

class TStringList {
 public:
  std::size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  const ShortString& operator[](std::size_t i) const {
    Check(i);
    return items_[i];
  }
  ShortString& operator[](std::size_t i) {
    Check(i);
    return items_[i];
  }
  void Add(const ShortString& s) { items_.push_back(s); }
  // Inserts before entry i; i may be Count() (appends).
  void Insert(std::size_t i, const ShortString& s);
  void Delete(std::size_t i);
  // Takes entry From out and puts it back so that it stands at index To, as a list box drag.
  void Move(std::size_t from, std::size_t to);
  void Exchange(std::size_t a, std::size_t b);
  void Clear() { items_.clear(); }
  // Index of the first entry equal to s ignoring the case of a to z; -1 when none.
  int IndexOf(std::string_view s) const;
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  void Check(std::size_t i) const;
  std::vector<ShortString> items_;
};
