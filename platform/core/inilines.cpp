#include "platform/core/inilines.h"

#include <initializer_list>

#include "platform/core/shortstr.h"

namespace {

enum class TLineKind { Other, Header, Key };

struct TLine {
  TLineKind kind = TLineKind::Other;
  std::string_view name;   // section or key, trimmed
  std::string_view value;  // a key's value, trimmed
};

std::string_view Trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// "[Name]" opens a section; "Key=Value" holds a value; ";" starts a comment.
TLine Classify(std::string_view text) {
  const std::string_view line = Trim(text);
  if (line.empty() || line[0] == ';') return {};
  if (line[0] == '[') {
    const std::size_t close = line.find(']');
    return {
        TLineKind::Header, Trim(line.substr(1, close == line.npos ? line.npos : close - 1)), {}};
  }
  const std::size_t eq = line.find('=');
  if (eq == line.npos || Trim(line.substr(0, eq)).empty()) return {};
  return {TLineKind::Key, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

// One line built from its parts.
std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string r;
  for (std::string_view p : parts) r.append(p);
  return r;
}

}  // namespace

void TIniLines::Parse(std::string_view text) {
  lines_.clear();
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  while (!text.empty()) {
    const std::size_t cut = text.find_first_of("\r\n");
    lines_.emplace_back(text.substr(0, cut));
    if (cut == text.npos) break;
    const bool crlf = text[cut] == '\r' && cut + 1 < text.size() && text[cut + 1] == '\n';
    text.remove_prefix(cut + (crlf ? 2 : 1));
  }
  Index();
}

std::string TIniLines::Text() const {
  std::string text;
  std::size_t size = 0;
  for (const std::string& l : lines_) size += l.size() + 2;
  text.reserve(size);
  for (const std::string& l : lines_) text.append(l).append("\r\n");
  return text;
}

void TIniLines::Clear() {
  lines_.clear();
  Index();
}

void TIniLines::Index() {
  sections_.clear();
  byName_.clear();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const TLine line = Classify(lines_[i]);
    if (line.kind == TLineKind::Header) {
      if (!sections_.empty()) sections_.back().end = i;
      byName_.emplace(UpperCaseAZ(line.name), sections_.size());
      sections_.push_back({i, lines_.size(), {}});
    } else if (line.kind == TLineKind::Key && !sections_.empty()) {
      sections_.back().keys.emplace(UpperCaseAZ(line.name), i);
    }
  }
}

const TIniLines::Section* TIniLines::FindSection(std::string_view name) const {
  const auto it = byName_.find(UpperCaseAZ(name));
  return it == byName_.end() ? nullptr : &sections_[it->second];
}

bool TIniLines::Find(std::string_view section, std::string_view key,
                     std::string_view& value) const {
  const Section* s = FindSection(section);
  if (!s) return false;
  const auto it = s->keys.find(UpperCaseAZ(key));
  if (it == s->keys.end()) return false;
  value = Classify(lines_[it->second]).value;
  // One pair of quotes around the value is dropped: '"C:\Program Files\x"' reads without them.
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == '"' || value.front() == '\''))
    value = value.substr(1, value.size() - 2);
  return true;
}

bool TIniLines::Set(std::string_view section, std::string_view key, std::string_view value) {
  const Section* s = FindSection(section);
  if (!s) {
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back(Concat({"[", section, "]"}));
    lines_.push_back(Concat({key, "=", value}));
    Index();
    return true;
  }
  const auto it = s->keys.find(UpperCaseAZ(key));
  if (it != s->keys.end()) {
    // The key keeps its spelling and its place.
    std::string line = Concat({Classify(lines_[it->second]).name, "=", value});
    if (line == lines_[it->second]) return false;
    lines_[it->second] = std::move(line);
    return true;
  }
  std::size_t at = s->end;
  while (at > s->header + 1 && Trim(lines_[at - 1]).empty()) --at;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Concat({key, "=", value}));
  InsertedKey(static_cast<std::size_t>(s - sections_.data()), UpperCaseAZ(key), at);
  return true;
}

// Only blank lines of the section follow At, so the index moves by one line from the next
// section on; a key added to the last section (a long list being written) costs nothing more.
void TIniLines::InsertedKey(std::size_t section, std::string upperKey, std::size_t at) {
  sections_[section].keys.emplace(std::move(upperKey), at);
  ++sections_[section].end;
  for (std::size_t j = section + 1; j < sections_.size(); ++j) {
    Section& later = sections_[j];
    ++later.header;
    ++later.end;
    for (auto& entry : later.keys) ++entry.second;
  }
}

bool TIniLines::Erase(std::string_view section) {
  const std::string name = UpperCaseAZ(section);
  std::vector<std::string> kept;
  kept.reserve(lines_.size());
  std::size_t from = 0;
  for (const Section& s : sections_) {
    if (UpperCaseAZ(Classify(lines_[s.header]).name) != name) continue;
    kept.insert(kept.end(), lines_.begin() + static_cast<std::ptrdiff_t>(from),
                lines_.begin() + static_cast<std::ptrdiff_t>(s.header));
    from = s.end;
  }
  if (from == 0) return false;
  kept.insert(kept.end(), lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.end());
  lines_ = std::move(kept);
  Index();
  return true;
}
