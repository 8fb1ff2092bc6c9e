#include "app/Global.h"

#include "model/pro.h"
#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "platform/ui/execute.h"
#include "platform/ui/guard.h"
#include "text/paths.h"

TGlobal* Global = nullptr;
TPro* Project = nullptr;
ShortString HelpFile;

namespace {

constexpr const char* kPrograms = "Programs";
constexpr const char* kMain = "Main";
constexpr const char* kLastProject = "Last Project";

// The keys of a user section, with the record field each one fills.
struct TUserKey {
  const char* key;
  ShortString TUserRecord::*field;
};
constexpr TUserKey kUserKeys[] = {
    {"Country", &TUserRecord::Country},       {"City", &TUserRecord::City},
    {"State", &TUserRecord::State},           {"Last", &TUserRecord::Last},
    {"First", &TUserRecord::First},           {"Mi", &TUserRecord::Mi},
    {"Occupation", &TUserRecord::Occupation}, {"Interest", &TUserRecord::Interest},
    {"Email", &TUserRecord::Email},
};

}  // namespace

ShortString HelpFilePath() {
  return Global->DataDir + HelpFile.view();
}

TGlo::TGlo(const ShortString& appName, const ShortString& version, QApplication* app,
           const ShortString& exeName, QWidget* appWnd)
    : AppWnd(appWnd), App(app), AppName(appName), Version(version) {
  const TPlaces places = PlacesOf(exeName);
  ProgramDir = places.ProgramDir;
  WindowsDir = places.FilesDir;
  DataDir = places.DataDir;
  IniFileName = IniFileNameOf(ExtractFileName(exeName));
  IniFile = std::make_unique<TIniFile>(WindowsDir + IniFileName.view());
}

TGlo::~TGlo() = default;

void TGlo::ProcessMessages() {
  ::ProcessMessages();
}

TGlobal::TGlobal(const ShortString& appName, const ShortString& version, QApplication* app,
                 const ShortString& exeName, QWidget* appWnd)
    : TGlo(appName, version, app, exeName, appWnd) {}

TGlobal::~TGlobal() {
  FreeLaunchers();
}

void TGlobal::LoadSettings() {
  ReadSettings();
  CreateDir(UploadDir);  // "already exists" and every other failure are of no concern here
}

void TGlobal::ReadSettings() {
  const ShortString editor = IniFile->ReadString(kPrograms, "Editor", "");
  const ShortString viewer = IniFile->ReadString(kPrograms, "Viewer", "");
  const ShortString pubWiz = IniFile->ReadString(kPrograms, "PubWiz", DefaultUploadProgram());
  HtmlEditor = std::make_unique<TExecute>(editor, true, nullptr);
  PageViewer = std::make_unique<TExecute>(viewer, false, nullptr);
  ProjectViewer = std::make_unique<TExecute>(viewer, false, nullptr);
  PubWiz = std::make_unique<TExecute>(pubWiz, true, AppWnd);
  Notepad = std::make_unique<TExecute>("NOTEPAD.EXE", true, nullptr);
  LastProject = IniFile->ReadString(kMain, kLastProject, TPro::kNewName);
  for (int n = 1; n <= 4; ++n) {
    const ShortString section = "User" + IntToStr(n);
    for (const TUserKey& k : kUserKeys)
      UserRec(n).*k.field = IniFile->ReadString(section, k.key, "");
  }
  UploadDir = UploadDirIn(WindowsDir);
  AddBackslash(UploadDir);
}

ShortString TGlobal::DefaultUploadProgram() const {
  // Only a first start, without a settings file, takes the upload program lying beside this one:
  // a settings file that names none keeps it so.
  const ShortString upload = UploadProgramIn(ProgramDir);
  if (FileExists(IniFile->FileName()) || !FileExists(upload)) return "";
  return upload;
}

void TGlobal::SaveAndFree() {
  IniFile->WriteString(kMain, kLastProject, LastProject);
  FreeLaunchers();
}

void TGlobal::FreeLaunchers() {
  HtmlEditor.reset();
  PageViewer.reset();
  ProjectViewer.reset();
  PubWiz.reset();
  Notepad.reset();
}

TUserRecord& TGlobal::UserRec(int n) {
  if (n < 1 || n > 4) throw EListError();
  return Users[static_cast<std::size_t>(n - 1)];
}

ShortString TGlobal::UserName(int n) {
  const TUserRecord& u = UserRec(n);
  return u.Last + " " + u.First.view();
}
