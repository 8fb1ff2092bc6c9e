#include "publish/pubwizfile.h"

#include <algorithm>
#include <string_view>

#include "app/Global.h"
#include "model/pro.h"
#include "platform/core/checked.h"
#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "text/paths.h"

TPublishFigures PublishFiguresOf(const TStringList& list, const TUserRecord& user) {
  TPublishFigures figures;
  figures.fileCount = ToWord(list.Count());
  for (const ShortString& file : list) {
    const long long size = FileSizeOf(file.view());
    if (size >= 0) figures.totalBytes = AddLongInt(figures.totalBytes, size);
  }
  figures.userName = user.Last + " " + user.Mi.view() + " " + user.First.view();
  return figures;
}

THandOffUser UserInfoOf(const TUserRecord& user) {
  const std::string_view country = user.Country.view();
  const std::size_t bracket = country.find('[');
  const std::size_t codeAt = bracket == std::string_view::npos ? 0 : bracket + 1;
  return {.FirstName = user.First,
          .MiddleName = user.Mi,
          .LastName = user.Last,
          .City = user.City,
          .State = user.State,
          .Occupation = user.Occupation,
          .Hobbies = user.Interest,
          .Email = user.Email,
          .Country = TextBefore("[", country),
          .CountryCode = ShortString(country.substr(std::min(codeAt, country.size()), 3))};
}

bool WritePubWizFile(TPro& project, const TStringList& list, const TUserRecord& user,
                     const ShortString& browser, const ShortString& iniPath) {
  if (project.HomeTitle().empty() || list.Empty()) return false;
  const TPublishFigures figures = PublishFiguresOf(list, user);
  THandOff handOff{.Files = {list.begin(), list.end()},
                   .HomePage = ExtractFileName(list[0].view()),
                   .User = UserInfoOf(user),
                   .Browser = browser};
  if (!WriteHandOff(iniPath, handOff)) throw EFCreateError(iniPath.str());
  project.SetFileCount(figures.fileCount);
  project.SetTotalBytes(figures.totalBytes);
  project.SetPublishUserName(figures.userName);
  return true;
}
