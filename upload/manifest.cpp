#include "upload/manifest.h"

#include <charconv>
#include <vector>

#include "platform/core/dospath.h"
#include "platform/core/errors.h"

namespace {

// The first line of a manifest of this form; its entries are "size\ttime\tdigest\tname\tsource".
// A tab parts the fields: no DOS path, and so no name or source, can hold one.
constexpr std::string_view kHeader = "zendrel-upload manifest 2";

bool ReadNumber(std::string_view text, long long& n) {
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && p == text.data() + text.size();
}

std::vector<std::string_view> Split(std::string_view line, char sep, std::size_t most) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < most) {
    const std::size_t at = line.find(sep);
    if (at == std::string_view::npos) break;
    parts.push_back(line.substr(0, at));
    line.remove_prefix(at + 1);
  }
  parts.push_back(line);
  return parts;
}

// An entry of either form into Name and E; false when the line is none.
bool ReadEntry(std::string_view line, bool tabbed, std::string& name, TManifestEntry& e) {
  const std::vector<std::string_view> f = Split(line, tabbed ? '\t' : ' ', tabbed ? 5 : 3);
  if (f.size() != (tabbed ? 5u : 3u) || !ReadNumber(f[0], e.Size)) return false;
  if (tabbed) {
    if (!ReadNumber(f[1], e.MTime)) return false;
    e.Digest = std::string(f[2]);
    name = std::string(f[3]);
    e.Source = std::string(f[4]);
  } else {
    e.Digest = std::string(f[1]);
    name = std::string(f[2]);
  }
  return !name.empty() && !e.Digest.empty();
}

}  // namespace

TManifest TManifest::Load(const ShortString& dosPath) {
  TManifest m;
  std::string text;
  try {
    if (!FileExists(dosPath)) return m;
    text = ReadWholeFile(dosPath);
  } catch (const EZenError&) {
    return m;
  }
  std::string_view rest = text;
  bool tabbed = false;
  if (rest.starts_with(kHeader) && rest.size() > kHeader.size() && rest[kHeader.size()] == '\n') {
    tabbed = true;
    rest.remove_prefix(kHeader.size() + 1);
  }
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string name;
    TManifestEntry e;
    if (ReadEntry(rest.substr(0, end), tabbed, name, e)) m.entries_[name] = std::move(e);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return m;
}

void TManifest::Save(const ShortString& dosPath) const {
  std::string text(kHeader);
  text += '\n';
  for (const auto& [name, e] : entries_)
    text += std::to_string(e.Size) + '\t' + std::to_string(e.MTime) + '\t' + e.Digest + '\t' +
            name + '\t' + e.Source + '\n';
  WriteFileReplacing(dosPath, text);
}

const TManifestEntry* TManifest::Find(const std::string& remoteName) const {
  const auto it = entries_.find(remoteName);
  return it == entries_.end() ? nullptr : &it->second;
}

bool TManifest::Matches(const std::string& remoteName, const TManifestEntry& e) const {
  const TManifestEntry* m = Find(remoteName);
  return m && m->Size == e.Size && !e.Digest.empty() && m->Digest == e.Digest;
}

bool TManifest::SameFile(const std::string& remoteName, const TManifestEntry& e) const {
  const TManifestEntry* m = Find(remoteName);
  return m && m->Size == e.Size && m->MTime >= 0 && m->MTime == e.MTime && !e.Source.empty() &&
         m->Source == e.Source;
}
