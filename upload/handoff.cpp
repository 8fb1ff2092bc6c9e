#include "upload/handoff.h"

#include <charconv>

#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "platform/core/inifile.h"

namespace {

constexpr const char* kFileList = "FileList";
constexpr const char* kUserKeys[] = {"FirstName", "MiddleName", "LastName", "City",
                                     "State",     "Occupation", "Hobbies",  "Email",
                                     "Country",   "CountryCode"};

// FileCount as a number; -1 when it is none.
int CountOf(std::string_view text) {
  int n = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return -1;
  return n;
}

// Opens the file once so that an unreadable one is told from an empty one.
void CheckReadable(const ShortString& dosPath) {
  if (!FileExists(dosPath))
    throw EHandOffError("The hand-off file " + dosPath.str() + " does not exist.");
  try {
    TReadFile f(dosPath);
    char c;
    f.Read(&c, 1);
  } catch (const EZenError&) {
    throw EHandOffError("The hand-off file " + dosPath.str() + " cannot be read.");
  }
}

}  // namespace

THandOff ReadHandOff(const ShortString& dosPath) {
  CheckReadable(dosPath);
  const TIniFile ini(dosPath);
  const int count = CountOf(ini.ReadString(kFileList, "FileCount", "").view());
  if (count < 1)
    throw EHandOffError("The hand-off file " + dosPath.str() + " lists no files to upload.");
  THandOff h;
  for (int i = 1; i <= count; ++i) {
    ShortString f = ini.ReadString(kFileList, "File" + IntToStr(i).str(), "");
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
