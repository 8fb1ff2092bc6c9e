#pragma once
// TReadAhead: while the pages of a project are loaded one by one, the system is asked to read
// the next few page files already, so that a load from a cold disk reads while it scans.

#include <cstddef>
#include <vector>

#include "platform/core/dospath.h"
#include "platform/core/shortstr.h"

class TReadAhead {
 public:
  // Files are the project file's lines; the pages are those from First on.
  TReadAhead(const std::vector<ShortString>& files, std::size_t first)
      : files_(files), next_(first) {}
  // Call before loading Files[I].
  void Before(std::size_t i) {
    for (; next_ < files_.size() && next_ <= i + kAhead; ++next_)
      AdviseWillRead(files_[next_].view());
  }

 private:
  static constexpr std::size_t kAhead = 16;
  const std::vector<ShortString>& files_;
  std::size_t next_;
};
