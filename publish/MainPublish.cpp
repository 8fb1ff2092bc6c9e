// The wiring of the main window's test, outside editor and publish commands.
#include <QAction>
#include <QToolButton>

#include "app/Main.h"
#include "app/commands.h"
#include "publish/Proinfo.h"
#include "publish/PublishCommands.h"

namespace {

// A command with its menu item and its toolbar button.
struct TCommand {
  void (TPublishCommands::*handler)();
  QAction* item;
  QToolButton* button;
};

}  // namespace

TPublishCommands::TPublishCommands(TZendrelForm& form) : PageWatch(form), form_(form) {
  using P = TPublishCommands;
  const TCommand commands[] = {
      {&P::z_page_testClick, form.z_page_test, form.TestBtn},
      {&P::z_pro_testClick, form.z_pro_test, form.SpeedButton23},
      {&P::z_page_callNotepadClick, form.z_page_callNotepad, form.SpeedButton16},
      {&P::z_page_callEditorClick, form.z_page_callEditor, form.EditBtn},
      {&P::z_pro_publishClick, form.z_pro_publish, form.SpeedButton24},
  };
  for (const TCommand& c : commands) {
    const auto run = [this, handler = c.handler] { (this->*handler)(); };
    WireCommand(c.item, this, run);
    WireCommand(c.button, this, run);
  }
}

TPublishCommands::~TPublishCommands() = default;
