#include "platform/ui/ansi.h"

namespace {

void AppendReference(std::string& out, char32_t cp) {
  out += "&#";
  out += std::to_string(static_cast<unsigned long>(cp));
  out += ';';
}

}  // namespace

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

QString FromPageText(std::string_view bytes, bool utf8) {
  if (!utf8) return FromAnsi(bytes);
  QString s;
  s.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char32_t cp = 0;
    const std::size_t n =
        static_cast<unsigned char>(bytes[i]) < 0x80 ? 0 : Utf8SequenceAt(bytes, i, cp);
    if (n == 0) {
      s += QChar(AnsiToChar(static_cast<unsigned char>(bytes[i])));
      continue;
    }
    const char32_t one[] = {cp};
    s += QString::fromUcs4(one, 1);
    i += n - 1;
  }
  return s;
}

std::string ToPageText(const QString& text, bool utf8) {
  if (!utf8) return ToAnsi(text);
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    char32_t cp = c;
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
        QChar::isLowSurrogate(text[i + 1].unicode()))
      cp = QChar::surrogateToUcs4(c, text[++i].unicode());
    else if (QChar::isSurrogate(c))
      cp = 0xFFFD;
    AppendUtf8(out, cp);
  }
  return out;
}

QString FromDosPath(std::string_view path) {
  return FromPageText(path, true);
}
