#include "publish/pubwizfile.h"

#include "app/Global.h"
#include "model/pro.h"
#include "platform/core/checked.h"
#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "platform/core/inifile.h"
#include "text/paths.h"

namespace {

constexpr const char* kFileList = "FileList";
constexpr const char* kUserInfo = "UserInfo";

// The writes of one hand-off: each result is kept, so one refusal fails the whole file.
class TCheckedIni {
 public:
  explicit TCheckedIni(TIniFile& ini) : ini_(ini) {}
  void Write(std::string_view section, std::string_view key, std::string_view value) {
    ok_ = ini_.WriteString(section, key, value) && ok_;
  }
  bool Ok() const { return ok_; }

 private:
  TIniFile& ini_;
  bool ok_ = true;
};

// Writes "FileList" afresh and counts the sizes of the listed files that can be read.
bool WriteFileList(TIniFile& ini, TPro& project, const TStringList& list) {
  TCheckedIni out(ini);
  ini.EraseSection(kFileList);
  out.Write(kFileList, "FileCount", IntToStr(static_cast<long long>(list.Count())).view());
  project.SetFileCount(ToWord(list.Count()));
  LongInt total = 0;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    out.Write(kFileList, "File" + IntToStr(static_cast<long long>(i + 1)).str(), list[i].view());
    const long long size = FileSizeOf(list[i].view());
    if (size >= 0) total = AddLongInt(total, size);
  }
  project.SetTotalBytes(total);
  out.Write(kFileList, "HomePage", ExtractFileName(list[0].view()).view());
  return out.Ok();
}

}  // namespace

bool WriteUserInfo(TIniFile& ini, TPro& project, const TUserRecord& user,
                   const ShortString& browser) {
  TCheckedIni out(ini);
  out.Write(kUserInfo, "FirstName", user.First.view());
  out.Write(kUserInfo, "MiddleName", user.Mi.view());
  project.SetPublishUserName(user.Last + " " + user.Mi.view() + " " + user.First.view());
  out.Write(kUserInfo, "LastName", user.Last.view());
  out.Write(kUserInfo, "City", user.City.view());
  out.Write(kUserInfo, "State", user.State.view());
  out.Write(kUserInfo, "Occupation", user.Occupation.view());
  out.Write(kUserInfo, "Hobbies", user.Interest.view());
  out.Write(kUserInfo, "Email", user.Email.view());
  // 'SWITZERLAND [CHE]': the name before the bracket, blank included, and the three
  // characters after it; without a bracket no name and the first three characters.
  const std::string_view country = user.Country.view();
  const std::size_t bracket = country.find('[');
  const std::size_t codeAt = bracket == std::string_view::npos ? 0 : bracket + 1;
  out.Write(kUserInfo, "Country", TextBefore("[", country).view());
  out.Write(kUserInfo, "CountryCode", country.substr(std::min(codeAt, country.size()), 3));
  out.Write("Browser", "EXE", browser.view());
  return out.Ok();
}

bool WritePubWizFile(TPro& project, const TStringList& list, const TUserRecord& user,
                     const ShortString& browser, const ShortString& iniPath) {
  if (project.HomeTitle().empty() || list.Empty()) return false;
  TIniFile ini(iniPath);
  ini.BeginUpdate();
  bool ok = WriteFileList(ini, project, list);
  ok = WriteUserInfo(ini, project, user, browser) && ok;
  ok = ini.EndUpdate() && ok;
  if (!ok) throw EFCreateError(iniPath.str());
  return true;
}
