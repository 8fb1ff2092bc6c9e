#include "text/linkscan.h"

#include <cstring>

std::size_t TLineCounter::LineAt(std::size_t offset) {
  if (offset <= at_) return line_;
  for (std::size_t lf = Next('\n', at_, offset); lf < offset; lf = Next('\n', lf + 1, offset))
    ++line_;
  // A CR ends a line unless a LF follows it (which counted already).
  for (std::size_t cr = Next('\r', at_, offset); cr < offset; cr = Next('\r', cr + 1, offset))
    if (cr + 1 >= page_.size() || page_[cr + 1] != '\n') ++line_;
  at_ = offset;
  return line_;
}

// Where C next stands from From on, before To; To when it does not.
std::size_t TLineCounter::Next(char c, std::size_t from, std::size_t to) const {
  const void* p = std::memchr(page_.data() + from, c, to - from);
  return p ? static_cast<std::size_t>(static_cast<const char*>(p) - page_.data()) : to;
}

void ForEachLinkValue(std::string_view page,
                      const std::function<void(const TLinkValueAt&)>& visit) {
  TLineCounter lines(page);
  ForEachLinkValueNoLines(page, [&](TLinkValueAt at) {
    at.line = lines.LineAt(at.offset);
    visit(at);
  });
}
