#include "text/urlcode.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The byte an escape at Link[I] stands for; -1 when none stands there.
int EscapeAt(std::string_view link, std::size_t i) {
  if (link[i] != '%' || i + 2 >= link.size()) return -1;
  const int hi = HexValue(link[i + 1]);
  const int lo = HexValue(link[i + 2]);
  if (hi < 0 || lo < 0) return -1;
  const int byte = hi * 16 + lo;
  return byte == 0 ? -1 : byte;
}

bool KeptAsItIs(unsigned char c, bool css) {
  if (c <= 0x20 || c >= 0x7F) return false;
  switch (c) {
    case '"':
    case '\'':
    case '<':
    case '>':
    case '`':
    case '%':
    case '#':
    case '?':
      return false;
    case '(':
    case ')':
    case '\\':
      return !css;
    default:
      return true;
  }
}

}  // namespace

std::string PercentDecoded(std::string_view link) {
  std::string out;
  out.reserve(link.size());
  for (std::size_t i = 0; i < link.size(); ++i) {
    const int byte = EscapeAt(link, i);
    if (byte < 0) {
      out += link[i];
      continue;
    }
    out += static_cast<char>(byte);
    i += 2;
  }
  return out;
}

bool HasPercentEscape(std::string_view link) {
  for (std::size_t p = link.find('%'); p != std::string_view::npos; p = link.find('%', p + 1))
    if (EscapeAt(link, p) >= 0) return true;
  return false;
}

std::string PercentEncoded(std::string_view name, bool css) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(name.size());
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (KeptAsItIs(c, css)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
