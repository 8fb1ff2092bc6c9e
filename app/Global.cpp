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

// The section "Programs" and its keys.
constexpr const char* kPrograms = "Programs";
constexpr const char* kEditor = "Editor";
constexpr const char* kViewer = "Viewer";
constexpr const char* kPubWiz = "PubWiz";
constexpr const char* kMain = "Main";
constexpr const char* kLastProject = "Last Project";

// The keys of a user section "UserN" in the order they are written, with the record field each
// one holds. "User" is written, always empty, and never read.
struct TUserKey {
  const char* key;
  ShortString TUserRecord::*field;
  bool read = true;
};
constexpr TUserKey kUserKeys[] = {
    {"User", &TUserRecord::UserField, false},
    {"Country", &TUserRecord::Country},
    {"City", &TUserRecord::City},
    {"State", &TUserRecord::State},
    {"Last", &TUserRecord::Last},
    {"First", &TUserRecord::First},
    {"Mi", &TUserRecord::Mi},
    {"Occupation", &TUserRecord::Occupation},
    {"Interest", &TUserRecord::Interest},
    {"Email", &TUserRecord::Email},
};

std::string UserSection(int n) {
  return "User" + IntToStr(n).str();
}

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
  const ShortString editor = IniFile->ReadString(kPrograms, kEditor, "");
  const ShortString viewer = IniFile->ReadString(kPrograms, kViewer, "");
  const ShortString pubWiz = IniFile->ReadString(kPrograms, kPubWiz, DefaultUploadProgram());
  HtmlEditor = std::make_unique<TExecute>(editor, true, nullptr);
  PageViewer = std::make_unique<TExecute>(viewer, false, nullptr);
  ProjectViewer = std::make_unique<TExecute>(viewer, false, nullptr);
  PubWiz = std::make_unique<TExecute>(pubWiz, true, AppWnd);
  Notepad = std::make_unique<TExecute>("NOTEPAD.EXE", true, nullptr);
  LastProject = IniFile->ReadString(kMain, kLastProject, TPro::kNewName);
  for (int n = 1; n <= 4; ++n)
    for (const TUserKey& k : kUserKeys)
      if (k.read) UserRec(n).*k.field = IniFile->ReadString(UserSection(n), k.key, "");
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

void TGlobal::SetPrograms(const ShortString& editor, const ShortString& viewer,
                          const ShortString& pubWiz) {
  IniFile->WriteString(kPrograms, kPubWiz, pubWiz);
  PubWiz->SetProgramName(pubWiz);
  IniFile->WriteString(kPrograms, kViewer, viewer);
  PageViewer->SetProgramName(viewer);
  ProjectViewer->SetProgramName(viewer);
  IniFile->WriteString(kPrograms, kEditor, editor);
  HtmlEditor->SetProgramName(editor);
}

bool TGlobal::SaveUsers() {
  IniFile->BeginUpdate();
  bool ok = true;
  for (int n = 1; n <= 4; ++n)
    for (const TUserKey& k : kUserKeys)
      ok = IniFile->WriteString(UserSection(n), k.key, (UserRec(n).*k.field).view()) && ok;
  return IniFile->EndUpdate() && ok;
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
