#include "platform/ui/ansi.h"

#include <array>

namespace {

// Bytes 0x80..0x9F; the rest of the code page equals Latin-1. The five bytes Windows-1252
// leaves unassigned keep their C1 control code, so they round-trip too.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendReference(std::string& out, char32_t cp) {
  out += "&#";
  out += std::to_string(static_cast<unsigned long>(cp));
  out += ';';
}

}  // namespace

char16_t AnsiToChar(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return kHigh[static_cast<std::size_t>(b - 0x80)];
  return b;
}

int CharToAnsi(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == c) return static_cast<int>(0x80 + i);
  return -1;
}

QString FromAnsi(std::string_view bytes) {
  QString s(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = s.data();
  for (std::size_t i = 0; i < bytes.size(); ++i)
    out[i] = QChar(AnsiToChar(static_cast<unsigned char>(bytes[i])));
  return s;
}

std::string ToAnsi(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    const int b = CharToAnsi(c);
    if (b >= 0) {
      out += static_cast<char>(static_cast<unsigned char>(b));
    } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
               QChar::isLowSurrogate(text[i + 1].unicode())) {
      AppendReference(out, QChar::surrogateToUcs4(c, text[i + 1].unicode()));
      ++i;
    } else {
      AppendReference(out, c);
    }
  }
  return out;
}
