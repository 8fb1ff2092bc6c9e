#include "tests/uisupport/scripted.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/core/dospath.h"

namespace {

const char* KindName(TAskKind k) {
  switch (k) {
    case TAskKind::Message:
      return "message box";
    case TAskKind::File:
      return "file dialog";
    case TAskKind::Color:
      return "colour dialog";
    case TAskKind::Form:
      return "form";
    case TAskKind::Modeless:
      return "modeless dialog";
  }
  return "?";
}

void Unanswered(TAskKind k, const std::string& what) {
  ADD_FAILURE() << "The script has no answer for the " << KindName(k) << " \"" << what << "\"";
}

}  // namespace

void TScriptedModal::PickFile(const std::string& dosPath) {
  files_.push_back(HostPathOf(dosPath));
}

void TScriptedModal::RunForm(const std::string& name, std::function<void(QDialog&)> action) {
  forms_.push_back({name, std::move(action)});
}

std::vector<std::string> TScriptedModal::Messages() const {
  std::vector<std::string> out;
  for (const TAsked& a : asked)
    if (a.kind == TAskKind::Message) out.push_back(a.text);
  return out;
}

std::string TScriptedModal::Reset() {
  std::string left;
  if (!answers_.empty()) left += std::to_string(answers_.size()) + " message answer(s) ";
  if (!files_.empty()) left += std::to_string(files_.size()) + " file choice(s) ";
  if (!colors_.empty()) left += std::to_string(colors_.size()) + " colour choice(s) ";
  for (const TFormStep& f : forms_) left += "form " + f.name + " ";
  answers_.clear();
  files_.clear();
  colors_.clear();
  forms_.clear();
  asked.clear();
  beeps = 0;
  OnAsk = nullptr;
  return left;
}

TMsgResult TScriptedModal::Message(TMsgKind kind, TMsgButtons buttons, const std::string& text) {
  TAsked a;
  a.kind = TAskKind::Message;
  a.msgKind = kind;
  a.buttons = buttons;
  a.text = text;
  asked.push_back(a);
  if (OnAsk) OnAsk(a);
  if (answers_.empty()) {
    // A box with OK alone needs no decision: it is simply acknowledged.
    if (buttons == TMsgButtons::Ok) return TMsgResult::Ok;
    Unanswered(TAskKind::Message, text);
    return TMsgResult::Cancel;
  }
  const TMsgResult r = answers_.front();
  answers_.pop_front();
  return r;
}

std::optional<std::string> TScriptedModal::ChooseFile(const TFileRequest& request) {
  TAsked a;
  a.kind = TAskKind::File;
  a.text = request.title;
  a.file = request;
  asked.push_back(a);
  if (OnAsk) OnAsk(a);
  if (files_.empty()) {
    Unanswered(TAskKind::File, request.title);
    return std::nullopt;
  }
  std::optional<std::string> r = files_.front();
  files_.pop_front();
  return r;
}

std::optional<TColorRef> TScriptedModal::ChooseColor(TColorRef initial) {
  TAsked a;
  a.kind = TAskKind::Color;
  a.color = initial;
  asked.push_back(a);
  if (OnAsk) OnAsk(a);
  if (colors_.empty()) {
    Unanswered(TAskKind::Color, "");
    return std::nullopt;
  }
  std::optional<TColorRef> r = colors_.front();
  colors_.pop_front();
  return r;
}

bool TScriptedModal::RunForm(QDialog& form) {
  const std::string name = form.objectName().toStdString();
  TAsked a;
  a.kind = TAskKind::Form;
  a.text = name;
  asked.push_back(a);
  if (OnAsk) OnAsk(a);
  if (forms_.empty() || forms_.front().name != name) {
    Unanswered(TAskKind::Form, name);
    return false;
  }
  TFormStep step = std::move(forms_.front());
  forms_.pop_front();
  form.setResult(QDialog::Rejected);
  form.show();
  QApplication::processEvents();
  if (step.action) step.action(form);
  const bool ok = form.result() == QDialog::Accepted;
  form.hide();
  return ok;
}

void TScriptedModal::ShowModeless(QDialog& dialog) {
  TAsked a;
  a.kind = TAskKind::Modeless;
  a.text = dialog.objectName().toStdString();
  asked.push_back(a);
  if (OnAsk) OnAsk(a);
  dialog.show();
}
