#pragma once
// The modal driver: every message box, common dialog and modal run of the program's own forms
// goes through the one installed driver. The program installs the driver that shows real Qt
// dialogs (TQtModalDriver); tests install one that answers from a script and records what was
// asked. Installing a driver also makes it the message-box and beep hook of the Qt-free core.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/msgbox.h"

class QDialog;
class QWidget;

// What a file dialog is asked. Texts are Windows-1252 bytes; FileName and InitialDir are DOS
// paths (FileName may also be a pattern such as "*.zpj").
struct TFileRequest {
  bool save = false;
  std::string title;
  std::string filter;  // "description|pattern" pairs joined by "|"
  std::string defaultExt;
  std::string fileName;
  std::string initialDir;
  unsigned options = 0;  // TFileOption bits
};

// A colour in the Windows layout: 0x00BBGGRR.
using TColorRef = std::uint32_t;

class TModalDriver {
 public:
  virtual ~TModalDriver() = default;
  // A message box with the application title as its caption.
  virtual TMsgResult Message(TMsgKind kind, TMsgButtons buttons, const std::string& text) = 0;
  // The chosen file as a host path; nothing when the user cancelled.
  virtual std::optional<std::string> ChooseFile(const TFileRequest& request) = 0;
  virtual std::optional<TColorRef> ChooseColor(TColorRef initial) = 0;
  // Runs Form modally; true when it closed with OK (accepted).
  virtual bool RunForm(QDialog& form) = 0;
  // Shows a modeless dialog (find, replace).
  virtual void ShowModeless(QDialog& dialog) = 0;
  virtual void Beep() = 0;
};

// Installs Driver (not owned) for the whole program; null removes it.
void InstallModalDriver(TModalDriver* driver);
// The installed driver; throws EZenError when none is installed.
TModalDriver& ModalDriver();

// Runs one of the program's own forms modally: true on OK.
bool ShowModal(QDialog& form);

// The driver that shows real Qt dialogs (Qt's own file dialogs, never the desktop's).
class TQtModalDriver : public TModalDriver {
 public:
  TMsgResult Message(TMsgKind kind, TMsgButtons buttons, const std::string& text) override;
  std::optional<std::string> ChooseFile(const TFileRequest& request) override;
  std::optional<TColorRef> ChooseColor(TColorRef initial) override;
  bool RunForm(QDialog& form) override;
  void ShowModeless(QDialog& dialog) override;
  void Beep() override;
};
