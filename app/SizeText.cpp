#include "app/SizeText.h"

#include <cstdint>

ShortString SizeText(LongInt size) {
  if (size < 1024) return IntToStr(size) + (size == 1 ? " Byte" : " Bytes");
  // The KB range ends one below 2^20, so 1048575 already counts as '.999 MB'.
  const bool kb = size < 1048575;
  const double v = kb ? size * 1000.0 / 1024.0 : size * 1000.0 / 1024.0 / 1024.0;
  const ShortString digits = IntToStr(static_cast<std::int64_t>(v));
  const std::size_t point = digits.size() >= 3 ? digits.size() - 3 : 0;
  return digits.substr(0, point) + "." + digits.substr(point).view() + (kb ? " KB" : " MB");
}
