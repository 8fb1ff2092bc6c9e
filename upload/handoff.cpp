#include "upload/handoff.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "platform/core/inifile.h"

namespace {

constexpr const char* kFileList = "FileList";
constexpr const char* kUserKeys[] = {"FirstName", "MiddleName", "LastName", "City",
                                     "State",     "Occupation", "Hobbies",  "Email",
                                     "Country",   "CountryCode"};

// A decimal number; -1 when the text is none or too large to matter.
long long NumberOf(std::string_view text) {
  long long n = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return -1;
  return n;
}

// Each N of a "FileN=" line anywhere in the text, in order and once: no other entry can be
// present, so only these are looked up. One pass over the text.
std::vector<long long> FileKeysIn(std::string_view text) {
  std::vector<long long> keys;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.size() < 5 || !SameTextAZ(line.substr(0, 4), "FILE")) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view digits = line.substr(4, eq - 4);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
      digits.remove_suffix(1);
    if (const long long n = NumberOf(digits); n > 0) keys.push_back(n);
  }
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

}  // namespace

THandOff ReadHandOff(const ShortString& dosPath) {
  const std::string text = ReadableText(dosPath);
  const TIniFile ini(dosPath);
  const ShortString countText = ini.ReadString(kFileList, "FileCount", "");
  const long long count = NumberOf(countText.view());
  const bool digits = !countText.empty() &&
                      countText.view().find_first_not_of("0123456789") == std::string_view::npos;
  if (digits && (count < 0 || count > kMaxHandOffFiles))
    throw EHandOffError("The hand-off file " + dosPath.str() + " says it lists " + countText.str() +
                        " files, more than publishing ever lists (" +
                        std::to_string(kMaxHandOffFiles) + "): it was not written by Zendrel.");
  if (count < 1)
    throw EHandOffError("The hand-off file " + dosPath.str() + " lists no files to upload.");
  THandOff h;
  for (const long long i : FileKeysIn(text)) {
    if (i > count) break;
    ShortString f = ini.ReadString(kFileList, "File" + std::to_string(i), "");
    if (!f.empty()) h.Files.push_back(std::move(f));
  }
  if (h.Files.empty())
    throw EHandOffError("The hand-off file " + dosPath.str() + " lists no files to upload.");
  h.HomePage = ini.ReadString(kFileList, "HomePage", "");
  for (const char* key : kUserKeys) {
    const ShortString v = ini.ReadString("UserInfo", key, "");
    if (!v.empty()) h.UserInfo[key] = v.str();
  }
  return h;
}
