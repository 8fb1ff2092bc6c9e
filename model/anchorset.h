#pragma once
// The anchors of a page ("#name" places a link can name), kept in little memory: the names side
// by side in one text, with the start of each in the order of the names, looked up by halving.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TAnchorSet {
 public:
  TAnchorSet() = default;
  explicit TAnchorSet(std::vector<std::string_view> names);
  // True when Name is one of the anchors, compared exactly (as browsers do).
  bool Contains(std::string_view name) const;

 private:
  std::string_view At(std::size_t i) const;

  std::string text_;
  std::vector<std::uint32_t> starts_;  // of each name in text_, the names in byte order
};
