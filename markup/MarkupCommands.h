#pragma once
// TMarkupCommands: the markup subsystem in the main window. It puts the tag buttons on the
// pages of the window's tag notebook, holds the tag dialogs (each made on first use) and runs
// the buttons' commands on the editor pane. The commands live in files by kind: tag pairs and
// the font size (TagCommands.cpp), links, images, mail links and file names (MainLinkTags.cpp),
// the rule, the lists and the page background (MainBlockTags.cpp); the buttons are made in
// TagButtons.cpp and DialogButtons.cpp.

#include <QObject>

#include "platform/ui/dialogs.h"
#include "platform/ui/formholder.h"

class QToolButton;
class TBackDlg;
class TListDlg;
class TP2LineDlg;
class TSpinButton;
class TTag_Hr_Dlg;
class TTag_img_dlg;
class TTag_int_dlg;
class TZendrelForm;

class TMarkupCommands : public QObject {
 public:
  // Fills Form's tag notebook and wires its buttons.
  explicit TMarkupCommands(TZendrelForm& form);
  ~TMarkupCommands() override;

  // --- The buttons of "Basic", "Header" and "Font" (TagButtons.cpp) ----------------------------
  // "Basic"
  QToolButton* Q_Break;
  QToolButton* SpeedButton18;
  QToolButton* Tag_hr_Btn;
  QToolButton* SpeedButton21;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton4;
  QToolButton* SpeedButton31;
  QToolButton* SpeedButton19;
  // "Header"
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton9;
  QToolButton* SpeedButton10;
  QToolButton* SpeedButton12;
  QToolButton* SpeedButton13;
  QToolButton* SpeedButton17;
  // "Font"
  QToolButton* SpeedButton22;
  QToolButton* SpeedButton7;
  QToolButton* SpeedButton6;
  QToolButton* SpeedButton25;
  QToolButton* SpeedButton27;
  QToolButton* SpeedButton30;
  QToolButton* SpeedButton5;
  QToolButton* SpeedButton26;
  QToolButton* SpeedButton28;
  QToolButton* SpeedButton29;
  QToolButton* FontL;
  TSpinButton* FontSpin;  // its Tag holds the font size step, 1 to 5
  QToolButton* FontS;

  // --- The buttons of "Lists" and "Links" (DialogButtons.cpp) ----------------------------------
  QToolButton* UnOrderedListBtn;
  QToolButton* OrderedListBtn;
  QToolButton* Tag_extLink_Btn;
  QToolButton* Tag_intLink_Btn;
  QToolButton* Tag_img_BtnClick;
  QToolButton* Tag_mail_BtnClick;
  QToolButton* Tag_file_BtnClick;
  QToolButton* BGround;

  // --- The tag dialogs, children of the main window -------------------------------------------
  TFormHolder<TP2LineDlg> P2LineDlg;
  TFormHolder<TTag_int_dlg> Tag_int_dlg;
  TFormHolder<TTag_img_dlg> Tag_img_dlg;
  TFormHolder<TTag_Hr_Dlg> Tag_Hr_Dlg;
  TFormHolder<TListDlg> ListDlg;
  TFormHolder<TBackDlg> BackDlg;
  TOpenDialog FileTagDlg;

  // --- Tag pairs and the font size (TagCommands.cpp) -------------------------------------------
  // The tag-pair buttons: the pair numbered by Sender's Tag goes around the selection.
  void Q_BreakClick(QObject* sender);
  // FontL and FontS: a font size tag of the step around the selection.
  void FontLClick(QObject* sender);
  // Step the font size up or down, wrapping within 1 to 5, and show it on FontL and FontS.
  void FontSpinUpClick();
  void FontSpinDownClick();

  // --- Links, images, mail and file names (MainLinkTags.cpp) -----------------------------------
  // Each ends with the link box brought up to date, whether its dialog was confirmed or not.
  void Tag_extLink_BtnClick();
  void Tag_intLink_BtnClick();
  void Tag_img_BtnClickClick();
  void Tag_mail_BtnClickClick();
  void Tag_file_BtnClickClick();

  // --- The rule, the lists and the page background (MainBlockTags.cpp) ------------------------
  void Tag_hr_BtnClick();
  void OrderedListBtnClick();
  void UnOrderedListBtnClick();
  void BGroundClick();

 private:
  void CreateTagButtons();
  void CreateDialogButtons();
  void WireTagButtons();
  void WireDialogButtons();
  // The list editor's entries as a list of Kind ("ol" or "ul") below the caret's line.
  void InsertListCommand(const char* kind);

  TZendrelForm& form_;
};
