#include "upload/manifest.h"

#include <charconv>

#include "platform/core/dospath.h"
#include "platform/core/errors.h"

TManifest TManifest::Load(const ShortString& dosPath) {
  TManifest m;
  std::string text;
  try {
    if (!FileExists(dosPath)) return m;
    text = ReadWholeFile(dosPath);
  } catch (const EZenError&) {
    return m;
  }
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + pos, end - pos);
    pos = end + 1;
    const std::size_t a = line.find(' ');
    const std::size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
    if (b == std::string_view::npos || b + 1 >= line.size()) continue;
    TManifestEntry e;
    const auto [p, ec] = std::from_chars(line.data(), line.data() + a, e.Size);
    if (ec != std::errc() || p != line.data() + a) continue;
    e.Digest = std::string(line.substr(a + 1, b - a - 1));
    m.entries_[std::string(line.substr(b + 1))] = e;
  }
  return m;
}

void TManifest::Save(const ShortString& dosPath) const {
  std::string text;
  for (const auto& [name, e] : entries_)
    text += std::to_string(e.Size) + " " + e.Digest + " " + name + "\n";
  WriteFileReplacing(dosPath, text);
}

bool TManifest::Matches(const std::string& remoteName, const TManifestEntry& e) const {
  const auto it = entries_.find(remoteName);
  return it != entries_.end() && it->second == e;
}
