/*
 * Writes and reads the hand-off file, an INI file that lists the files to upload with the home
 * page, the user's details and the browser. Both directions share the key names and the kUserKeys
 * table, so a key changed here changes for both. ReadHandOff goes through the raw text as well as
 * the INI reader: the text shows which numbered entries exist, and the reader fetches their
 * values.
 */
#include "upload/handoff.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "platform/core/inifile.h"

namespace {

constexpr std::string_view kFileList = "FileList";
constexpr std::string_view kFileCount = "FileCount";
constexpr std::string_view kFileKey = "File";  // followed by the entry's number, from 1
constexpr std::string_view kHomePage = "HomePage";
constexpr std::string_view kUserInfo = "UserInfo";
constexpr std::string_view kBrowser = "Browser";
constexpr std::string_view kBrowserExe = "EXE";

// The keys of "UserInfo" in the order they are written, with the field each one holds.
struct TUserKey {
  std::string_view key;
  ShortString THandOffUser::*field;
};
// A field added here is both written and read back, with no other change in this file.
constexpr TUserKey kUserKeys[] = {
    {"FirstName", &THandOffUser::FirstName}, {"MiddleName", &THandOffUser::MiddleName},
    {"LastName", &THandOffUser::LastName},   {"City", &THandOffUser::City},
    {"State", &THandOffUser::State},         {"Occupation", &THandOffUser::Occupation},
    {"Hobbies", &THandOffUser::Hobbies},     {"Email", &THandOffUser::Email},
    {"Country", &THandOffUser::Country},     {"CountryCode", &THandOffUser::CountryCode},
};

std::string FileKey(long long n) {
  return std::string(kFileKey).append(std::to_string(n));
}

// A decimal number; -1 when the text is none or too large to matter.
long long NumberOf(std::string_view text) {
  long long n = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text has to be used up, so "12x" and "" give -1. A minus sign is accepted, "-5"
  // giving -5, so callers check the range themselves.
  if (ec != std::errc() || end != text.data() + text.size()) return -1;
  return n;
}

// Each N of a "FileN=" line anywhere in the text, in order and once: no other entry can be
// present, so only these are looked up. One pass over the text.
std::vector<long long> FileKeysIn(std::string_view text) {
  std::vector<long long> keys;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Either character ends a line; CR LF therefore yields an extra empty line, which the length
    // check below drops.
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // Case does not matter and something must follow "File". Sections are ignored here, so a match
    // elsewhere may be collected too; "FileCount=3" falls out later, as "Count" is no number.
    if (line.size() <= kFileKey.size() || !SameTextAZ(line.substr(0, kFileKey.size()), kFileKey))
      continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view digits = line.substr(kFileKey.size(), eq - kFileKey.size());
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
      digits.remove_suffix(1);
    if (const long long n = NumberOf(digits); n > 0) keys.push_back(n);
  }
  // Numeric order puts File2 before File10 and lets ReadHandOff stop early; unique drops only
  // neighbours, so it needs the sort.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

// The whole file, so that an unreadable one is told from an empty one.
std::string ReadableText(const ShortString& dosPath) {
  if (!FileExists(dosPath))
    throw EHandOffError("The hand-off file " + dosPath.str() + " does not exist.");
  try {
    return ReadWholeFile(dosPath);
  } catch (const EZenError&) {
    throw EHandOffError("The hand-off file " + dosPath.str() + " cannot be read.");
  }
}

// FileCount as a number from 1 to kMaxHandOffFiles; EHandOffError for any other.
long long FileCountOf(const TIniFile& ini, const ShortString& dosPath) {
  const ShortString countText = ini.ReadString(kFileList, kFileCount, "");
  const long long count = NumberOf(countText.view());
  const bool digits = !countText.empty() &&
                      countText.view().find_first_not_of("0123456789") == std::string_view::npos;
  // A count too long for long long comes back as -1, and its digits tell it from plain nonsense:
  // it is reported as too many files, while "abc", "-3", "0" and an empty value fall to the
  // message below.
  if (digits && (count < 0 || count > kMaxHandOffFiles))
    throw EHandOffError("The hand-off file " + dosPath.str() + " says it lists " + countText.str() +
                        " files, more than publishing ever lists (" +
                        std::to_string(kMaxHandOffFiles) + "): it was not written by Zendrel.");
  if (count < 1)
    throw EHandOffError("The hand-off file " + dosPath.str() + " lists no files to upload.");
  return count;
}

}  // namespace

bool WriteHandOff(const ShortString& dosPath, const THandOff& handOff) {
  TIniFile ini(dosPath);
  ini.BeginUpdate();
  bool ok = true;  // one refused write fails the whole file
  const auto write = [&](std::string_view section, std::string_view key, std::string_view value) {
    // The write stands before the && so that later keys are still written after one has failed.
    ok = ini.WriteString(section, key, value) && ok;
  };
  // Clears entries of an earlier, longer list: going from 5 files to 3 would otherwise leave File4
  // and File5 behind. HomePage lies in this section too, so it must be written afterwards.
  ini.EraseSection(kFileList);
  write(kFileList, kFileCount, std::to_string(handOff.Files.size()));
  for (std::size_t i = 0; i < handOff.Files.size(); ++i)
    write(kFileList, FileKey(static_cast<long long>(i + 1)), handOff.Files[i].view());
  write(kFileList, kHomePage, handOff.HomePage.view());
  for (const TUserKey& k : kUserKeys) write(kUserInfo, k.key, (handOff.User.*k.field).view());
  write(kBrowser, kBrowserExe, handOff.Browser.view());
  // EndUpdate stands first so that it runs even when a write has failed.
  return ini.EndUpdate() && ok;
}

THandOff ReadHandOff(const ShortString& dosPath) {
  const std::string text = ReadableText(dosPath);
  const TIniFile ini(dosPath);
  const long long count = FileCountOf(ini, dosPath);
  THandOff h;
  // The work follows the entries present, not the claimed count. Gaps and empty values are
  // skipped: with a count of 3 and File1, File3 and File7 present, File1 and File3 are taken.
  for (const long long i : FileKeysIn(text)) {
    if (i > count) break;
    ShortString f = ini.ReadString(kFileList, FileKey(i), "");
    if (!f.empty()) h.Files.push_back(std::move(f));
  }
  // The count may be good while no numbered entry up to it has a value.
  if (h.Files.empty())
    throw EHandOffError("The hand-off file " + dosPath.str() + " lists no files to upload.");
  h.HomePage = ini.ReadString(kFileList, kHomePage, "");
  for (const TUserKey& k : kUserKeys) h.User.*k.field = ini.ReadString(kUserInfo, k.key, "");
  h.Browser = ini.ReadString(kBrowser, kBrowserExe, "");
  return h;
}
