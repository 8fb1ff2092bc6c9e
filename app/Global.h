#pragma once
// The settings object of a run: the program's name, version and directory, the settings file,
// the four users, the last project and the five outside programs.

#include <array>
#include <memory>

#include "platform/core/inifile.h"
#include "platform/core/shortstr.h"
#include "platform/core/types.h"

class QApplication;
class QWidget;
class TExecute;
class TPro;

// One user's details; the project's user number (1 to 4) selects one.
struct TUserRecord {
  ShortString UserField;  // never set by the program: always empty
  ShortString Country;
  ShortString City;
  ShortString State;
  ShortString Last;
  ShortString First;
  ShortString Mi;
  ShortString Occupation;
  ShortString Interest;
  ShortString Email;
};

class TGlo {
 public:
  // ExeName is the program file's DOS path; the settings file lies in WindowsDir. Opening the
  // settings file creates nothing on disk.
  TGlo(const ShortString& appName, const ShortString& version, QApplication* app,
       const ShortString& exeName, QWidget* appWnd);
  virtual ~TGlo();
  TGlo(const TGlo&) = delete;
  TGlo& operator=(const TGlo&) = delete;

  // Lets the application handle every waiting event (repaints among them).
  void ProcessMessages();

  ShortString ProgramDir;  // always ends in "\"
  // Where the settings file, the upload directory and "pubwiz.ini" live: the program directory,
  // or the user's config folder when the program's folder is not writable (an installed
  // program). Always ends in "\".
  ShortString WindowsDir;
  QWidget* AppWnd;  // owner window of a program started through the shell
  QApplication* App;
  std::unique_ptr<TIniFile> IniFile;
  ShortString AppName;
  ShortString Version;
  ShortString IniFileName;
};

class TGlobal : public TGlo {
 public:
  TGlobal(const ShortString& appName, const ShortString& version, QApplication* app,
          const ShortString& exeName, QWidget* appWnd);
  ~TGlobal() override;

  // Reads the whole settings file, creates the launchers and makes the upload directory.
  void LoadSettings();
  // Writes "Last Project" and frees the launchers. The caller then frees the object.
  void SaveAndFree();

  // User record N, 1 to 4; EListError outside.
  TUserRecord& UserRec(int n);
  // "Last First" of user record N.
  ShortString UserName(int n);

  std::unique_ptr<TExecute> PageViewer;
  std::unique_ptr<TExecute> ProjectViewer;
  std::unique_ptr<TExecute> HtmlEditor;
  std::unique_ptr<TExecute> PubWiz;
  std::unique_ptr<TExecute> Notepad;
  std::array<TUserRecord, 4> Users;  // user n is Users[n - 1]
  ShortString LastProject;
  ShortString UploadDir;

 private:
  void FreeLaunchers();
  // The upload program of a first start: "zendrel-upload" beside this program, when it is there
  // and no settings file is; else empty.
  ShortString DefaultUploadProgram() const;
};

// The settings file's name for a program file name: up to and including its first ".", then
// "INI"; a name without a dot gets ".INI".
ShortString IniFileNameOf(const ShortString& exeFileName);

// The folder of the program's own files: ProgramDir when the user may write there, else the
// user's config folder "zendrel" ($XDG_CONFIG_HOME, by default ~/.config), made when missing.
// ProgramDir again when that folder has no DOS path or cannot be made.
ShortString WindowsDirFor(const ShortString& programDir, bool programDirWritable);

// The application's help file name, set by the program entry.
extern ShortString HelpFile;
// The help file's DOS path: in the program directory, or in the shared data folder of an
// installed program ('..\share\zendrel\' beside its bin folder) when it is not there.
ShortString HelpFilePath();

// The one settings object and the one open project; both live from the main window's first
// show until its close.
extern TGlobal* Global;
extern TPro* Project;
