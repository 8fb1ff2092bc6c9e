// The main window's tag toolbar and tag dialog commands.
#include <QStackedWidget>
#include <QToolButton>

#include "app/Main.h"
#include "markup/tagbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/spinbutton.h"

namespace {

// Enables Button and runs Handler with the button as its sender, inside the error guard.
void WireTagButton(TZendrelForm& form, QToolButton* button,
                   void (TZendrelForm::*handler)(QObject*)) {
  button->setEnabled(true);
  QObject::connect(button, &QToolButton::clicked, &form,
                   Guard([&form, button, handler](bool) { (form.*handler)(button); }));
}

}  // namespace

// Every button of the first three pages that names a tag pair inserts it; the two font size
// buttons build their tag from the step.
void TZendrelForm::WireMarkupCommands() {
  for (int i = 0; i < 3; ++i)
    for (auto* b : Notebook1->widget(i)->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
      if (b != FontL && b != FontS && TagOf(b) != 0)
        WireTagButton(*this, b, &TZendrelForm::Q_BreakClick);
  WireTagButton(*this, FontL, &TZendrelForm::FontLClick);
  WireTagButton(*this, FontS, &TZendrelForm::FontLClick);
  FontSpin->setEnabled(true);
  FontSpin->OnUpClick = [this] { FontSpinUpClick(); };
  FontSpin->OnDownClick = [this] { FontSpinDownClick(); };
}
