// The buttons of the notebook pages "Lists" and "Links", which open the tag dialogs, and the
// dialogs themselves, made once with the main window.
#include <QStackedWidget>
#include <QToolButton>

#include "app/Main.h"
#include "markup/Backgrd.h"
#include "markup/Line2.h"
#include "markup/List.h"
#include "markup/Tag_hr.h"
#include "markup/Tag_img.h"
#include "markup/Tag_int.h"
#include "markup/dlgparts.h"
#include "markup/tagbutton.h"

void TZendrelForm::CreateDialogButtons() {
  QWidget* lists = Notebook1->widget(3);
  UnOrderedListBtn = AddTagButton(lists, "UnOrderedListBtn", "Unordered List");
  OrderedListBtn = AddTagButton(lists, "OrderedListBtn", "Ordered List");
  QWidget* links = Notebook1->widget(4);
  Tag_extLink_Btn = AddTagButton(links, "Tag_extLink_Btn", "External Link");
  Tag_intLink_Btn = AddTagButton(links, "Tag_intLink_Btn", "Internal Link");
  Tag_img_BtnClick = AddTagButton(links, "Tag_img_BtnClick", "Image");
  Tag_mail_BtnClick = AddTagButton(links, "Tag_mail_BtnClick", "Mail Link");
  Tag_file_BtnClick = AddTagButton(links, "Tag_file_BtnClick", "Filename");
  BGround = AddTagButton(links, "BGround", "Background");
}

void TZendrelForm::WireTagDialogs() {
  P2LineDlg = new TP2LineDlg(this);
  Tag_int_dlg = new TTag_int_dlg(this);
  Tag_img_dlg = new TTag_img_dlg(this);
  Tag_Hr_Dlg = new TTag_Hr_Dlg(this);
  ListDlg = new TListDlg(this);
  BackDlg = new TBackDlg(this);
  SetUpImageFileDialog(FileTagDlg, "Select File");

  WireButton(Tag_hr_Btn, &TZendrelForm::Tag_hr_BtnClick);
  WireButton(UnOrderedListBtn, &TZendrelForm::UnOrderedListBtnClick);
  WireButton(OrderedListBtn, &TZendrelForm::OrderedListBtnClick);
  WireButton(Tag_extLink_Btn, &TZendrelForm::Tag_extLink_BtnClick);
  WireButton(Tag_intLink_Btn, &TZendrelForm::Tag_intLink_BtnClick);
  WireButton(Tag_img_BtnClick, &TZendrelForm::Tag_img_BtnClickClick);
  WireButton(Tag_mail_BtnClick, &TZendrelForm::Tag_mail_BtnClickClick);
  WireButton(Tag_file_BtnClick, &TZendrelForm::Tag_file_BtnClickClick);
  WireButton(BGround, &TZendrelForm::BGroundClick);
}
