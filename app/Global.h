#pragma once
// The settings object of a run: the program's name, version and directory, the settings file,
// the four users, the last project and the five outside programs.

#include <array>
#include <memory>

#include "platform/core/inifile.h"
#include "platform/core/places.h"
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
  // ExeName is the program file's DOS path; the folders come from its places (PlacesOf) and
  // the settings file lies in WindowsDir. Opening the settings file creates nothing on disk.
  TGlo(const ShortString& appName, const ShortString& version, QApplication* app,
       const ShortString& exeName, QWidget* appWnd);
  virtual ~TGlo();
  TGlo(const TGlo&) = delete;
  TGlo& operator=(const TGlo&) = delete;

  // Lets the application handle every waiting event (repaints among them).
  void ProcessMessages();

  ShortString ProgramDir;  // always ends in "\"
  // Where the settings file, the upload directory and "pubwiz.ini" live (TPlaces::FilesDir):
  // the program directory in a build, the user's config folder for an installed program.
  ShortString WindowsDir;
  // Where the help file lies (TPlaces::DataDir): the program directory in a build, the shared
  // data folder for an installed program.
  ShortString DataDir;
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
  // The same without making the upload directory: nothing is written.
  void ReadSettings();
  // Writes "Last Project" and frees the launchers. The caller then frees the object.
  void SaveAndFree();
  // The programs of Options/Programs: each written to the settings file (PubWiz, Viewer, Editor,
  // in that order) and given to its launchers.
  void SetPrograms(const ShortString& editor, const ShortString& viewer, const ShortString& pubWiz);
  // Writes the four user records into the settings file, in one write of the file (the keys
  // that LoadSettings reads, and "User"); false when the file could not be written.
  bool SaveUsers();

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

// The application's help file name, set by the program entry.
extern ShortString HelpFile;
// The help file's DOS path, in the settings object's DataDir.
ShortString HelpFilePath();

// The one settings object and the one open project; both live from the main window's first
// show until its close.
extern TGlobal* Global;
extern TPro* Project;
