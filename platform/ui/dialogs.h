#pragma once
// The common file and colour dialogs, run through the modal driver. File names enter the
// program as DOS paths: a chosen host file that no DOS path can hold is refused with a message
// and Execute gives false.

#include <string>

#include "platform/core/shortstr.h"
#include "platform/ui/modal.h"

enum TFileOption : unsigned {
  ofHideReadOnly = 1u << 0,
  ofPathMustExist = 1u << 1,
  ofFileMustExist = 1u << 2,
  ofCreatePrompt = 1u << 3,
  ofOverwritePrompt = 1u << 4,
  ofShareAware = 1u << 5,
};

class TOpenDialog {
 public:
  TOpenDialog() = default;
  virtual ~TOpenDialog() = default;
  ShortString Title;
  ShortString Filter;  // "Zendrel Project|*.zpj", several pairs joined by "|"
  ShortString DefaultExt;
  ShortString FileName;  // in: initial name or pattern; out: the chosen DOS path
  ShortString InitialDir;
  unsigned Options = 0;
  // True when the user chose a file; FileName then holds it.
  bool Execute();

 protected:
  explicit TOpenDialog(bool save) : save_(save) {}

 private:
  bool save_ = false;
};

class TSaveDialog : public TOpenDialog {
 public:
  TSaveDialog() : TOpenDialog(true) {}
};

// The text shown when a chosen host file has no DOS path (a line break, then the host path).
extern const char* const kNoDosPathText;

class TColorDialog {
 public:
  TColorRef Color = 0;  // in: the colour offered; out: the chosen one
  bool Execute();
};
