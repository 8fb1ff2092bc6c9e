#include "platform/core/shortstr.h"

#include <charconv>

std::string UpperCaseAZ(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = UpCaseChar(c);
  return r;
}

bool SameTextAZ(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpCaseChar(a[i]) != UpCaseChar(b[i])) return false;
  return true;
}

std::uint64_t FoldedHash(std::string_view s) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : s) h = (h ^ static_cast<unsigned char>(UpCaseChar(c))) * 1099511628211ull;
  return h;
}

bool StartsTextAZ(std::string_view prefix, std::string_view s) {
  return s.size() >= prefix.size() && SameTextAZ(prefix, s.substr(0, prefix.size()));
}

ShortString IntToStr(long long v) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;  // 24 bytes hold every 64-bit value
  return ShortString(std::string_view(buf, static_cast<std::size_t>(end - buf)));
}
