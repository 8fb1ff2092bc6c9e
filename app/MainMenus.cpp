// The main menu. An item stays disabled until its command is wired.
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "app/Main.h"
#include "app/commands.h"

namespace {

// Builds the menu bar and ties commands to the form's methods. CreateMenus makes each menu and its
// items through two helpers, keeps the pointers in the form's members and then connects the
// project file and help commands. Items and toolbar buttons take the same kind of handler, a form
// method without parameters, which a lambda calls on this form.
QMenu* AddMenu(QMenuBar* bar, const char* name, const char* caption) {
  QMenu* m = bar->addMenu(QString::fromLatin1(caption));
  m->setObjectName(QString::fromLatin1(name));
  return m;
}

// An item without a shortcut key of its own; disabled while it has no handler.
QAction* AddItem(QMenu* menu, const char* name, const char* caption) {
  // The menu owns the action it creates, so the pointer kept by the form must not be deleted
  // separately.
  QAction* a = menu->addAction(QString::fromLatin1(caption));
  a->setObjectName(QString::fromLatin1(name));
  a->setEnabled(false);
  return a;
}

}  // namespace

void TZendrelForm::CreateMenus() {
  QMenuBar* bar = menuBar();
  // The letter after & is the key that picks the entry, and it has to stay unique within its menu,
  // or the key no longer leads straight to one entry. Page uses the A because Project already has
  // the P.
  z_pro = AddMenu(bar, "z_pro", "&Project");
  z_pro_new = AddItem(z_pro, "z_pro_new", "&New");
  z_pro_load = AddItem(z_pro, "z_pro_load", "&Load...");
  z_pro_save = AddItem(z_pro, "z_pro_save", "&Save");
  z_pro_saveas = AddItem(z_pro, "z_pro_saveas", "Save &as...");
  z_pro->addSeparator();
  z_pro_test = AddItem(z_pro, "z_pro_test", "&Test");
  z_pro_checklinks = AddItem(z_pro, "z_pro_checklinks", "&Check links...");
  z_pro_publish = AddItem(z_pro, "z_pro_publish", "&Publish !");
  z_pro->addSeparator();
  z_pro_Exit = AddItem(z_pro, "z_pro_Exit", "E&xit");

  // The key names are plain text: the editor pane handles those keys itself.
  z_edit = AddMenu(bar, "z_edit", "&Edit");
  z_edit_cut = AddItem(z_edit, "z_edit_cut", "Cu&t        Ctrl-X");
  z_edit_copy = AddItem(z_edit, "z_edit_copy", "&Copy     Ctrl-C");
  z_edit_paste = AddItem(z_edit, "z_edit_paste", "&Paste    Ctrl-V");
  z_edit->addSeparator();
  z_edit_find = AddItem(z_edit, "z_edit_find", "&Find...");
  z_edit_replace = AddItem(z_edit, "z_edit_replace", "R&eplace...");

  z_page = AddMenu(bar, "z_page", "P&age");
  z_Page_New = AddItem(z_page, "z_Page_New", "&New...");
  z_page_import = AddItem(z_page, "z_page_import", "A&dd...");
  z_page->addSeparator();
  z_page_remove = AddItem(z_page, "z_page_remove", "&Remove");
  z_page->addSeparator();
  z_page_callNotepad = AddItem(z_page, "z_page_callNotepad", "call &Editor");
  z_page_callEditor = AddItem(z_page, "z_page_callEditor", "call &HTML Editor");
  z_page_test = AddItem(z_page, "z_page_test", "&Test");
  z_page->addSeparator();
  z_page_SetHomepage = AddItem(z_page, "z_page_SetHomepage", "Set H&omepage");
  z_page->addSeparator();
  z_page_saveas = AddItem(z_page, "z_page_saveas", "Save &as...");

  z_opt = AddMenu(bar, "z_opt", "&Options");
  z_opt_user = AddItem(z_opt, "z_opt_user", "&User...");
  z_opt_programs = AddItem(z_opt, "z_opt_programs", "&Programs...");

  z_help = AddMenu(bar, "z_help", "&Help");
  z_help_cont = AddItem(z_help, "z_help_cont", "&Contents");
  z_help->addSeparator();
  z_help_about = AddItem(z_help, "z_help_about", "&About");

  // Wiring needs the item pointers set above. The edit, page and link check items get their
  // handlers from WireEditCommands, WirePageCommands and WireCheckCommands, which for the same
  // reason must run after this method.
  WireItem(z_pro_new, &TZendrelForm::z_pro_newClick);
  WireItem(z_pro_load, &TZendrelForm::z_pro_loadClick);
  WireItem(z_pro_save, &TZendrelForm::z_pro_saveClick);
  WireItem(z_pro_saveas, &TZendrelForm::z_pro_saveasClick);
  WireItem(z_pro_Exit, &TZendrelForm::z_pro_ExitClick);
  WireItem(z_help_cont, &TZendrelForm::z_help_contClick);
  WireItem(z_help_about, &TZendrelForm::z_help_aboutClick);
}

void TZendrelForm::WireItem(QAction* item, void (TZendrelForm::*handler)()) {
  WireCommand(item, this, [this, handler] { (this->*handler)(); });
}

void TZendrelForm::WireButton(QToolButton* button, void (TZendrelForm::*handler)()) {
  // A button may share its handler with a menu item, as SpeedButton11 does with z_page_remove, so
  // both ways run the same checks.
  WireCommand(button, this, [this, handler] { (this->*handler)(); });
}
