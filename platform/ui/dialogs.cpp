#include "platform/ui/dialogs.h"

#include "platform/core/dospath.h"
#include "platform/core/msgbox.h"

const char* const kNoDosPathText = "This file name cannot be used:";

bool TOpenDialog::Execute() {
  TFileRequest r;
  r.save = save_;
  r.title = Title.str();
  r.filter = Filter.str();
  r.defaultExt = DefaultExt.str();
  r.fileName = FileName.str();
  r.initialDir = InitialDir.str();
  r.options = Options;
  const std::optional<std::string> host = ModalDriver().ChooseFile(r);
  if (!host) return false;
  const std::optional<ShortString> dos = DosPathOf(*host);
  if (!dos) {
    MessageBox(TMsgKind::Warning, TMsgButtons::Ok, std::string(kNoDosPathText) + "\r\n" + *host);
    return false;
  }
  FileName = *dos;
  return true;
}

bool TColorDialog::Execute() {
  const std::optional<TColorRef> c = ModalDriver().ChooseColor(Color);
  if (!c) return false;
  Color = *c;
  return true;
}
