/*
 * Converts between a project file's bytes and the values a project is made of. Reading turns file
 * errors into a status, while splitting, parsing and composing work only on text in memory. The
 * composed text splits back into the same lines as long as no name holds a line end, NUL or
 * Ctrl-Z.
 */
#include "model/projectfile.h"

#include <algorithm>

#include "platform/core/dospath.h"
#include "platform/core/errors.h"

TProjectFileText ReadProjectFileText(std::string_view dosPath) {
  TProjectFileText result;
  try {
    TReadFile file(dosPath);
    if (file.Stamp().size > kMaxProjectFileBytes) {
      result.status = TProjectFileText::TooLarge;
      return result;
    }
    // The spare byte keeps a file of unchanged size from filling the buffer, so a full buffer
    // means it grew.
    result.text.resize(static_cast<std::size_t>(file.Stamp().size) + 1);
    std::size_t got = 0;
    while (const std::size_t n = file.Read(result.text.data() + got, result.text.size() - got)) {
      got += n;
      if (got < result.text.size()) continue;
      if (got > static_cast<std::size_t>(kMaxProjectFileBytes)) {
        result = {TProjectFileText::TooLarge, {}};
        return result;
      }
      // Doubling stops one byte past the limit; filling that last byte proves the file too large.
      result.text.resize(std::min(2 * got, static_cast<std::size_t>(kMaxProjectFileBytes) + 1));
    }
    result.text.resize(got);
    result.status = TProjectFileText::Read;
  } catch (const EZenError&) {
    result = {TProjectFileText::Unreadable, {}};
  }
  return result;
}

std::vector<ShortString> SplitLines(std::string_view text) {
  // The explicit length 2 is needed because the literal starts with NUL.
  const std::size_t end = text.find_first_of(std::string_view("\0\x1A", 2));
  if (end != std::string_view::npos) text = text.substr(0, end);
  std::vector<ShortString> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t eol = text.find_first_of("\r\n", pos);
    if (eol == std::string_view::npos) eol = text.size();
    lines.emplace_back(text.substr(pos, eol - pos));
    pos = eol;
    if (pos == text.size()) break;
    // "a\r\n\r\nb" gives "a", "" and "b".
    const bool crlf = text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n';
    pos += crlf ? 2 : 1;
  }
  return lines;
}

std::optional<SmallInt> ParseUserLine(std::string_view line) {
  // Five digits cannot overflow value; "00003" gives 3.
  if (line.empty() || line.size() > 5) return std::nullopt;
  int value = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > 4) return std::nullopt;
  return static_cast<SmallInt>(value == 0 ? 1 : value);
}

std::string ProjectFileText(SmallInt user, const std::vector<ShortString>& pageFiles) {
  std::string text = IntToStr(user).str() + "\r\n";
  for (const ShortString& f : pageFiles) {
    text += f.view();
    text += "\r\n";
  }
  return text;
}
