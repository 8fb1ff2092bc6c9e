// The commands of the "Links" page that build links, images, mail links and
// file names. Each brings the link box up to date at the end, whether its dialog was
// confirmed or not.
#include <string>
#include <string_view>

#include "app/Global.h"
#include "app/Main.h"
#include "markup/Line2.h"
#include "markup/MarkupCommands.h"
#include "markup/Tag_img.h"
#include "markup/Tag_int.h"
#include "markup/dlgparts.h"
#include "markup/tagtext.h"
#include "model/pro.h"
#include "platform/core/msgbox.h"
#include "platform/ui/Titledlg.h"
#include "platform/ui/ansi.h"
#include "platform/ui/memo.h"
#include "text/editops.h"
#include "text/paths.h"

namespace {

// Puts Tag at the caret, or before the selection, which stays selected; a selection that is
// exactly the link's Text is replaced by the tag, so that the link takes its place. One
// replacement either way: a tag the pane refuses leaves it as it was. Tag and Text are
// Windows-1252, put in as the page's own bytes.
void InsertLinkTag(TMemo& memo, const std::string& tag, std::string_view text) {
  if (memo.GetSelLength() > 0 && memo.GetSelText() == PageText(memo, text))
    memo.SetSelText(PageText(memo, tag));
  else
    WrapSelection(memo, PageText(memo, tag), "");
}

// The selection as Windows-1252 text for a dialog's box.
std::string SelectionAsAnsi(const TMemo& memo) {
  return ToAnsi(memo.Decode(memo.GetSelText()));
}

}  // namespace

void TMarkupCommands::Tag_extLink_BtnClick() {
  if (!form_.EditGuard()) return;
  TP2LineDlg& dlg = P2LineDlg();
  dlg.PageFile = Project->CurrentPageFile();
  if (ShowModal(dlg)) {
    const std::string text = BoxText(*dlg.Edit2);
    const std::string image = LinkFromFileBox(dlg.PageFile, BoxText(*dlg.ImageFile.ImgSrc));
    InsertLinkTag(*form_.Memo1, BuildLinkTag(BoxText(*dlg.Edit1), text, image), text);
  }
  Project->SyncCurrentPage();
}

// The text box opens with the selected text, as the mail prompt does, so that a selected word
// becomes the link.
void TMarkupCommands::Tag_intLink_BtnClick() {
  if (!form_.EditGuard()) return;
  TTag_int_dlg& dlg = Tag_int_dlg();
  dlg.PageFile = Project->CurrentPageFile();
  TStringList titles;
  Project->GetTitles(titles);
  dlg.SetTitles(titles);
  SetBoxText(*dlg.Edit1, SelectionAsAnsi(*form_.Memo1));
  if (ShowModal(dlg)) {
    const ShortString target = Project->FileOfTitle(dlg.ChosenTitle());
    const std::string ref = MakeLinkPath(dlg.PageFile, target).str();
    const std::string text = BoxText(*dlg.Edit1);
    const std::string image = LinkFromFileBox(dlg.PageFile, BoxText(*dlg.ImageFile.ImgSrc));
    InsertLinkTag(*form_.Memo1, BuildLinkTag(ref, text, image), text);
  }
  Project->SyncCurrentPage();
}

void TMarkupCommands::Tag_img_BtnClickClick() {
  if (!form_.EditGuard()) return;
  if (ShowModal(Tag_img_dlg())) {
    TImageOptions image = Tag_img_dlg().Image();
    image.src = LinkFromFileBox(Project->CurrentPageFile(), image.src);
    WrapSelection(*form_.Memo1, PageText(*form_.Memo1, BuildImageTag(image)), "");
  }
  Project->SyncCurrentPage();
}

// A user without a mail address gets no empty "mailto:" link, but is told where to give one.
void TMarkupCommands::Tag_mail_BtnClickClick() {
  if (!form_.EditGuard()) return;
  if (Global->UserRec(Project->User()).Email.empty()) {
    MessageBox(TMsgKind::Information, TMsgButtons::Ok,
               "The project's user has no e-mail address.\r\nEnter it under Options/User.");
    return;
  }
  TPLineDlg& prompt = PLineDlg();
  SetPrompt("eMail Link", "Text for eMail link", SelectionAsAnsi(*form_.Memo1), prompt);
  if (ShowModal(prompt)) {
    const std::string text = prompt.Text();
    const ShortString& email = Global->UserRec(Project->User()).Email;
    InsertLinkTag(*form_.Memo1, BuildMailTag(email, text), text);
  }
  Project->SyncCurrentPage();
}

void TMarkupCommands::Tag_file_BtnClickClick() {
  if (!form_.EditGuard()) return;
  if (FileTagDlg.Execute()) {
    const ShortString link = MakeLinkPath(Project->CurrentPageFile(), FileTagDlg.FileName);
    WrapSelection(*form_.Memo1, PageText(*form_.Memo1, QuotedValue(link.view())), "");
  }
  Project->SyncCurrentPage();
}
