#pragma once
// Hash tables whose keys are compared ignoring the case of a to z, and looked up by a
// std::string_view without a copy.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/shortstr.h"

struct TFoldedHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return FoldedHash(s); }
};
struct TFoldedEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return SameTextAZ(a, b); }
};
using TFoldedSet = std::unordered_set<std::string, TFoldedHash, TFoldedEqual>;
template <typename T>
using TFoldedMap = std::unordered_map<std::string, T, TFoldedHash, TFoldedEqual>;
