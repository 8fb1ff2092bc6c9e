/*
 * Finds names that differ only in case by indexing each folder's listing under upper-case names
 * and looking the site's files up in it.
 */
#include "publish/casetwins.h"

#include <dirent.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/core/dospath.h"

namespace {

// The entries of host folder Dir by their upper case (a to z); empty when it cannot be read.
std::unordered_map<std::string, std::vector<std::string>> FoldedEntries(const std::string& dir) {
  std::unordered_map<std::string, std::vector<std::string>> entries;
  // The pointer closes the folder on every way out; closedir is not called when opendir gave null.
  const std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.c_str()), closedir);
  if (!d) return entries;
  while (const dirent* e = readdir(d.get()))
    entries[UpperCaseAZ(e->d_name)].emplace_back(e->d_name);
  return entries;
}

}  // namespace

std::vector<std::string> CaseTwinsOf(const std::vector<ShortString>& files) {
  std::unordered_map<std::string, std::unordered_map<std::string, std::vector<std::string>>> dirs;
  std::set<std::string> found;  // "folder: names"
  for (const ShortString& file : files) {
    const ShortString dir = ExtractFilePath(file.view());
    auto [it, added] = dirs.try_emplace(UpperCaseAZ(dir.view()));
    // Only the first file of a folder reads it.
    if (added) it->second = FoldedEntries(HostPathOf(dir.view()));
    const auto twins = it->second.find(UpperCaseAZ(ExtractFileName(file.view()).view()));
    // An unreadable folder or a file without an entry counts as having no twins.
    if (twins == it->second.end() || twins->second.size() < 2) continue;
    std::vector<std::string> names = twins->second;
    // readdir gives no fixed order; sorted, both twins produce the same line and the set keeps
    // one.
    std::sort(names.begin(), names.end());
    std::string line = dir.str() + ":";
    for (const std::string& n : names) line += (line.back() == ':' ? " " : ", ") + n;
    found.insert(std::move(line));
  }
  return {found.begin(), found.end()};
}
