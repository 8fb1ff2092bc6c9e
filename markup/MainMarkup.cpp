// The markup subsystem in the main window: its buttons on the tag notebook's pages, its dialogs
// and the wiring of its commands.
#include <QStackedWidget>
#include <QToolButton>
#include <utility>

#include "app/Main.h"
#include "app/commands.h"
#include "markup/Backgrd.h"
#include "markup/Line2.h"
#include "markup/List.h"
#include "markup/MarkupCommands.h"
#include "markup/Tag_hr.h"
#include "markup/Tag_img.h"
#include "markup/Tag_int.h"
#include "markup/tagbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/spinbutton.h"

TMarkupCommands::TMarkupCommands(TZendrelForm& form)
    : P2LineDlg(&form),
      Tag_int_dlg(&form),
      Tag_img_dlg(&form),
      Tag_Hr_Dlg(&form),
      ListDlg(&form),
      BackDlg(&form),
      form_(form) {
  CreateTagButtons();
  CreateDialogButtons();
  WireTagButtons();
  WireDialogButtons();
}

TMarkupCommands::~TMarkupCommands() = default;

namespace {

// Enables Button and runs Handler with the button as its sender, inside the error guard.
void WireTagButton(TMarkupCommands& markup, QToolButton* button,
                   void (TMarkupCommands::*handler)(QObject*)) {
  button->setEnabled(true);
  QObject::connect(button, &QToolButton::clicked, &markup,
                   Guard([&markup, button, handler](bool) { (markup.*handler)(button); }));
}

}  // namespace

// Every button of the first three pages that names a tag pair inserts it; the two font size
// buttons build their tag from the step.
void TMarkupCommands::WireTagButtons() {
  for (int i = 0; i < 3; ++i)
    for (auto* b :
         form_.Notebook1->widget(i)->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
      if (b != FontL && b != FontS && TagOf(b) != 0)
        WireTagButton(*this, b, &TMarkupCommands::Q_BreakClick);
  WireTagButton(*this, FontL, &TMarkupCommands::FontLClick);
  WireTagButton(*this, FontS, &TMarkupCommands::FontLClick);
  FontSpin->setEnabled(true);
  FontSpin->OnUpClick = [this] { FontSpinUpClick(); };
  FontSpin->OnDownClick = [this] { FontSpinDownClick(); };
}

void TMarkupCommands::WireDialogButtons() {
  const std::pair<QToolButton*, void (TMarkupCommands::*)()> commands[] = {
      {Tag_hr_Btn, &TMarkupCommands::Tag_hr_BtnClick},
      {UnOrderedListBtn, &TMarkupCommands::UnOrderedListBtnClick},
      {OrderedListBtn, &TMarkupCommands::OrderedListBtnClick},
      {Tag_extLink_Btn, &TMarkupCommands::Tag_extLink_BtnClick},
      {Tag_intLink_Btn, &TMarkupCommands::Tag_intLink_BtnClick},
      {Tag_img_BtnClick, &TMarkupCommands::Tag_img_BtnClickClick},
      {Tag_mail_BtnClick, &TMarkupCommands::Tag_mail_BtnClickClick},
      {Tag_file_BtnClick, &TMarkupCommands::Tag_file_BtnClickClick},
      {BGround, &TMarkupCommands::BGroundClick},
  };
  for (const auto& [button, handler] : commands)
    WireCommand(button, this, [this, handler = handler] { (this->*handler)(); });
}
