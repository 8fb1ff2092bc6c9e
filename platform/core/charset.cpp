/*
 * Tells UTF-8 pages from Windows-1252 ones and converts characters to and from both encodings.
 * DeclaresUtf8 looks for the opening mark, then hands each META tag that starts early enough to
 * TagNamesUtf8. AnsiToChar and CharToAnsi share the table kHigh, and AnsiToPageText chains
 * AnsiToChar with AppendUtf8. No function keeps state between calls.
 */
#include "platform/core/charset.h"

#include "platform/core/shortstr.h"

namespace {

constexpr std::size_t kDeclarationWindow = 1024;

// Characters of Windows-1252 bytes 0x80..0x9F; the rest of the code page equals Latin-1, and
// the five unassigned bytes keep their C1 control codes, so every byte comes back.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool StartsWithAZ(std::string_view text, std::size_t i, std::string_view upper) {
  return text.size() - i >= upper.size() && SameTextAZ(text.substr(i, upper.size()), upper);
}

// The hyphen counts, so "utf-8-x" is not taken for "utf-8".
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// Whether the META tag text Tag (from '<' to before '>') names UTF-8 after a "charset".
bool TagNamesUtf8(std::string_view tag) {
  // Each "c" is tried in turn, so the one in "content" does not hide a later "charset".
  for (std::size_t i = tag.find_first_of("cC"); i != std::string_view::npos;
       i = tag.find_first_of("cC", i + 1)) {
    if (!StartsWithAZ(tag, i, "CHARSET")) continue;
    std::size_t j = i + 7;
    while (j < tag.size() && (tag[j] == ' ' || tag[j] == '\t')) ++j;
    if (j == tag.size() || tag[j] != '=') continue;
    ++j;
    while (j < tag.size() && (tag[j] == ' ' || tag[j] == '\t' || tag[j] == '"' || tag[j] == '\''))
      ++j;
    for (std::string_view label : {std::string_view("UTF-8"), std::string_view("UTF8")}) {
      const std::size_t end = j + label.size();
      if (StartsWithAZ(tag, j, label) && (end == tag.size() || !IsNameChar(tag[end]))) return true;
    }
  }
  return false;
}

}  // namespace

bool DeclaresUtf8(std::string_view page) {
  if (page.starts_with("\xEF\xBB\xBF")) return true;
  const std::string_view head = page.substr(0, kDeclarationWindow);
  for (std::size_t i = head.find('<'); i != std::string_view::npos; i = head.find('<', i + 1)) {
    // The character after "<META" is read from the whole page, as it may lie just past the window;
    // "<metadata" fails here on its "d".
    if (!StartsWithAZ(head, i, "<META") || i + 5 >= page.size() || IsNameChar(page[i + 5]))
      continue;
    // Only the tag's start must lie in the window; its end is sought in the whole page.
    const std::size_t end = page.find('>', i);
    const std::string_view tag =
        page.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
    if (TagNamesUtf8(tag)) return true;
  }
  return false;
}

std::size_t Utf8SequenceAt(std::string_view text, std::size_t i, char32_t& cp) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t n = 0;
  char32_t min = 0;
  // 0xC2 is the lowest lead because 0xC0 and 0xC1 could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, min = 0x80, cp = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, min = 0x800, cp = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, min = 0x10000, cp = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() - i < n) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
    // Each byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC, the euro sign.
    cp = (cp << 6) | (byte(i + k) & 0x3Fu);
  }
  // Min catches overlong forms the lead lets through: E0 80 80 decodes to 0, below 0x800.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

void AppendUtf8(std::string& out, char32_t cp) {
  const auto put = [&](char32_t v) { out += static_cast<char>(static_cast<unsigned char>(v)); };
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    // U+00E9 becomes C3 A9.
    put(0xC0 | (cp >> 6)), put(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    put(0xE0 | (cp >> 12)), put(0x80 | ((cp >> 6) & 0x3F)), put(0x80 | (cp & 0x3F));
  } else {
    put(0xF0 | (cp >> 18)), put(0x80 | ((cp >> 12) & 0x3F));
    put(0x80 | ((cp >> 6) & 0x3F)), put(0x80 | (cp & 0x3F));
  }
}

char16_t AnsiToChar(unsigned char b) {
  return b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : b;
}

int CharToAnsi(char16_t c) {
  // 0x80 to 0x9F must go through the table: U+0081 is found there, but U+0080 is not and gives -1.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (std::size_t i = 0; i < 32; ++i)
    if (kHigh[i] == c) return static_cast<int>(0x80 + i);
  return -1;
}

std::string AnsiToPageText(std::string_view ansi, bool utf8) {
  if (!utf8) return std::string(ansi);
  std::string out;
  // A lower bound only: byte 0x80 grows to three bytes.
  out.reserve(ansi.size());
  for (const char c : ansi) {
    const auto b = static_cast<unsigned char>(c);
    AppendUtf8(out, AnsiToChar(b));
  }
  return out;
}
