// The buttons of the notebook pages "Lists" and "Links", which open the tag dialogs.
#include <QStackedWidget>
#include <QToolButton>

#include "app/Main.h"
#include "markup/MarkupCommands.h"
#include "markup/dlgparts.h"
#include "markup/tagbutton.h"

// Fills two pages of Notebook1 with tag buttons, keeps the buttons in members and sets up
// FileTagDlg for choosing a file. The pages are found by index, counted from 0, so the notebook
// must already hold at least five pages in their final order: widget() gives null for an index out
// of range.
void TMarkupCommands::CreateDialogButtons() {
  QWidget* lists = form_.Notebook1->widget(3);
  UnOrderedListBtn = AddTagButton(lists, "UnOrderedListBtn", "Unordered List");
  OrderedListBtn = AddTagButton(lists, "OrderedListBtn", "Ordered List");
  QWidget* links = form_.Notebook1->widget(4);
  Tag_extLink_Btn = AddTagButton(links, "Tag_extLink_Btn", "External Link");
  Tag_intLink_Btn = AddTagButton(links, "Tag_intLink_Btn", "Internal Link");
  Tag_img_BtnClick = AddTagButton(links, "Tag_img_BtnClick", "Image");
  Tag_mail_BtnClick = AddTagButton(links, "Tag_mail_BtnClick", "Mail Link");
  Tag_file_BtnClick = AddTagButton(links, "Tag_file_BtnClick", "Filename");
  BGround = AddTagButton(links, "BGround", "Background");
  SetUpImageFileDialog(FileTagDlg, "Select File");
}
