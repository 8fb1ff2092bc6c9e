#include "text/strprim.h"

#include <cstring>

std::size_t SafeStrLen(const char* p) {
  return p ? std::strlen(p) : 0;
}

char* SafeStrCopy(char* dest, const char* src) {
  std::memmove(dest, src ? src : "", SafeStrLen(src) + 1);
  return dest;
}

char* StrInsertAt(char* dest, const char* src, std::size_t pos) {
  const std::size_t len = std::strlen(dest);
  const std::size_t n = SafeStrLen(src);
  if (pos > len) pos = len;
  std::memmove(dest + pos + n, dest + pos, len - pos + 1);
  if (n > 0) std::memcpy(dest + pos, src, n);
  return dest;
}

char* StrDeleteAt(char* p, std::size_t pos, std::size_t count) {
  const std::size_t len = std::strlen(p);
  if (pos >= len) return p;
  if (count >= len - pos) {
    p[pos] = '\0';
  } else {
    std::memmove(p + pos, p + pos + count, len - pos - count + 1);
  }
  return p;
}
