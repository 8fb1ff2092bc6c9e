/*
 * Keeps a set of confirmed folders as text; a file that cannot be read gives an empty set, so its
 * folders count as unconfirmed.
 */
#include "upload/confirmed.h"

#include "platform/core/dospath.h"
#include "platform/core/errors.h"

TConfirmedFolders TConfirmedFolders::Load(const ShortString& dosPath) {
  TConfirmedFolders c;
  std::string text;
  try {
    if (!FileExists(dosPath)) return c;
    text = ReadWholeFile(dosPath);
  } catch (const EZenError&) {
    return c;
  }
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    if (end > pos && text[pos] == '/') c.folders_.insert(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return c;
}

void TConfirmedFolders::Save(const ShortString& dosPath) const {
  std::string text;
  for (const std::string& f : folders_) text += f + "\n";
  WriteFileReplacing(dosPath, text);
}

void TConfirmedFolders::Add(const std::string& folder) {
  // Load splits at line feeds, so a path "/a\n/b" would come back as two confirmed folders, "/a"
  // and "/b".
  if (!folder.empty() && folder[0] == '/' && folder.find_first_of("\r\n") == std::string::npos)
    folders_.insert(folder);
}
