#pragma once
// ProgramsDlg: "Programs", the paths of the HTML editor, the web browser and PubWiz. Each path is
// typed or chosen with its "Browse..." button; OK stores the three in the settings file and in
// the launchers, so they take effect at once. The dialog has no Cancel button: closing it
// changes nothing.

#include <QDialog>

#include "platform/ui/dialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TProgramsDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TProgramsDlg(QWidget* parent = nullptr);
  ~TProgramsDlg() override;

  QLabel* Label1;
  QLineEdit* EditorName;
  QPushButton* bro_Editor;
  QLabel* Label2;
  QLineEdit* ViewerName;
  QPushButton* bro_Viewer;
  QLabel* Label3;
  QLineEdit* PubWizName;
  QPushButton* bro_PubWiz;
  QPushButton* OKBtn;
  QPushButton* HelpBtn;
  // The one browse dialog of the three buttons: it opens where the last choice was made.
  TOpenDialog SelExeDlg;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // The edits take the launchers' program names; the focus goes to EditorName.
  void FormShow();
  void bro_EditorClick();
  void bro_ViewerClick();
  // Opens in the program folder while no PubWiz is set, since the upload program lies there.
  void bro_PubWizClick();
  // Writes the three paths as they stand and closes with OK.
  void OKBtnClick();
  void HelpBtnClick();
  // Runs SelExeDlg; the chosen file's full path goes into Edit.
  void Browse(QLineEdit& edit);
};
