#pragma once
// TTitleList: the project's page titles in project order, with lookups that ignore the case of
// a to z. A hash of the folded titles beside the ordered list answers "is this title taken" in
// constant time, so making titles unique stays linear over a whole project.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/shortstr.h"

class TTitleList {
 public:
  std::size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  // EListError outside the list.
  const ShortString& operator[](std::size_t i) const;
  void Add(const ShortString& s);
  void Delete(std::size_t i);
  void Exchange(std::size_t a, std::size_t b);
  void Clear();
  // True when an entry equals S ignoring the case of a to z.
  bool Contains(std::string_view s) const;
  // Index of the first entry equal to S ignoring the case of a to z; -1 when none.
  int IndexOf(std::string_view s) const;
  // The first number worth trying as the suffix that makes a title made from Base (cut to
  // Limit characters with its suffix) unique: every smaller one was taken when last tried, and
  // no title has gone since. The caller moves it on as it finds numbers taken.
  long long& SuffixHint(std::string_view base, std::size_t limit) const;
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  void Check(std::size_t i) const;
  void Forget(const ShortString& s);
  std::vector<ShortString> items_;
  std::unordered_map<std::string, std::size_t> folded_;  // folded title -> number of entries
  // Limit, ":" and folded base -> suffix hint; forgotten whenever a title goes.
  mutable std::unordered_map<std::string, long long> hints_;
};
