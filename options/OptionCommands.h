#pragma once
// TOptionCommands: the Options menu of the main window, with the user and programs dialogs it
// opens. Each dialog is a window of its own, centred on the screen, made on first use.

#include <QObject>

#include "platform/ui/formholder.h"

class TProgramsDlg;
class TUserInfo;
class TZendrelForm;

class TOptionCommands : public QObject {
 public:
  // Wires Form's Options items.
  explicit TOptionCommands(TZendrelForm& form);
  ~TOptionCommands() override;

  // The User dialog; after OK the user label shows the project's user.
  void z_opt_userClick();
  // Options / Programs: the programs dialog, modal.
  void z_opt_programsClick();

  TFormHolder<TUserInfo> UserInfo{nullptr};
  TFormHolder<TProgramsDlg> ProgramsDlg{nullptr};

 private:
  TZendrelForm& form_;
};
