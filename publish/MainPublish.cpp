// The wiring of the main window's test, outside editor and publish commands.
#include <QAction>
#include <QToolButton>

#include "app/Main.h"
#include "app/commands.h"
#include "publish/Proinfo.h"
#include "publish/PublishCommands.h"

TPublishCommands::TPublishCommands(TZendrelForm& form) : PageWatch(form), form_(form) {
  const std::pair<void (TPublishCommands::*)(), std::pair<QAction*, QToolButton*>> commands[] = {
      {&TPublishCommands::z_page_testClick, {form.z_page_test, form.TestBtn}},
      {&TPublishCommands::z_pro_testClick, {form.z_pro_test, form.SpeedButton23}},
      {&TPublishCommands::z_page_callNotepadClick, {form.z_page_callNotepad, form.SpeedButton16}},
      {&TPublishCommands::z_page_callEditorClick, {form.z_page_callEditor, form.EditBtn}},
      {&TPublishCommands::z_pro_publishClick, {form.z_pro_publish, form.SpeedButton24}},
  };
  for (const auto& [handler, controls] : commands) {
    const auto run = [this, handler = handler] { (this->*handler)(); };
    WireCommand(controls.first, this, run);
    WireCommand(controls.second, this, run);
  }
}

TPublishCommands::~TPublishCommands() = default;
