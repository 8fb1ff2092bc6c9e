#pragma once
// TZendrelForm: the main window. The pages of the open project and the links of the current
// page on the left, the page's text in the editor pane on the right, the toolbar, the user label
// and the tag notebook above. The handlers live in files by subsystem: layout (MainLayout),
// page list (MainPages), link box (MainLinks), start-up and shut-down (MainStartup), project
// commands (MainProject), help and about (MainHelp).

#include <QMainWindow>

#include "platform/core/shortstr.h"
#include "platform/core/types.h"
#include "platform/ui/dialogs.h"

class QAction;
class QLabel;
class QMenu;
class QPainter;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QFrame;
class THeader;
class TListBox;
class TMemo;

class TZendrelForm : public QMainWindow {
  Q_OBJECT
 public:
  // ExeName: the program file's DOS path; the settings file and the upload directory lie in its
  // folder.
  explicit TZendrelForm(const ShortString& exeName, QWidget* parent = nullptr);
  ~TZendrelForm() override;

  // --- Components ------------------------------------------------------------------------------
  QFrame* Panel1;
  QToolButton* SpeedButton23;  // test project
  QToolButton* SpeedButton24;  // publish project
  QToolButton* SpeedButton16;  // plain editor
  QToolButton* EditBtn;        // HTML editor
  QToolButton* TestBtn;        // test current page
  QToolButton* z_page_save;    // save current page
  QToolButton* SpeedButton2;   // import page
  QToolButton* SpeedButton15;  // new page
  QToolButton* SpeedButton11;  // remove page
  QLabel* UserLbl;
  QTabBar* TabSet1;
  QStackedWidget* Notebook1;
  THeader* Header1;
  QWidget* ClientArea;  // between the header and the bottom panel: Panel3 and Memo1
  QFrame* Panel3;
  TListBox* PageListBox;
  TListBox* LinkBox;
  TMemo* Memo1;
  QFrame* Panel2;

  TOpenDialog OpenProDlg;
  TSaveDialog SaveProDlg;

  // --- Menus -----------------------------------------------------------------------------------
  QMenu* z_pro;
  QAction* z_pro_new;
  QAction* z_pro_load;
  QAction* z_pro_save;
  QAction* z_pro_saveas;
  QAction* z_pro_test;
  QAction* z_pro_publish;
  QAction* z_pro_Exit;
  QMenu* z_edit;
  QAction* z_edit_cut;
  QAction* z_edit_copy;
  QAction* z_edit_paste;
  QAction* z_edit_find;
  QAction* z_edit_replace;
  QMenu* z_page;
  QAction* z_Page_New;
  QAction* z_page_import;
  QAction* z_page_remove;
  QAction* z_page_callNotepad;
  QAction* z_page_callEditor;
  QAction* z_page_test;
  QAction* z_page_SetHomepage;
  QAction* z_page_saveas;
  QMenu* z_opt;
  QAction* z_opt_user;
  QAction* z_opt_programs;
  QMenu* z_help;
  QAction* z_help_cont;
  QAction* z_help_about;

  // The index of the link entry clicked last; never reset.
  SmallInt LastLinkIndex = 0;

  // --- Layout (MainLayout.cpp) -----------------------------------------------------------------
  void FormResize();
  void Header1Sized(int section, int width);
  // Panel3 at the left of the client area with its own width, Memo1 in the rest of it.
  void PlaceClientViews();
  void TabSet1Change(int newTab);

  // --- Page list (MainPages.cpp) ---------------------------------------------------------------
  void PageListBoxMouseDown();
  void PageListBoxKeyDown();
  void PageListBoxMouseUp();
  void PageListBoxKeyUp();
  void PageBoxDragOvr(QObject* source, bool& accept);
  void PageListBoxDragDrop(QObject* source, QPoint point);

  // --- Link box (MainLinks.cpp) ----------------------------------------------------------------
  void LinkBoxClick();
  void LinkBoxKeyUp();
  void LinkBoxMeasureItem(int& height);
  void LinkBoxDrawItem(int index, QPainter& canvas, const QRect& rect);

  // --- Start-up and shut-down (MainStartup.cpp) ------------------------------------------------
  // The start-up of the first show: settings, project, link pictures, the last project.
  void FormShow();
  // "Exit Zendrel ?": on Yes frees the project and the settings (writing "Last Project") and
  // gives true; the window may then close.
  bool FormClose();
  // Tells the application to end.
  void Terminate();
  // True once the application was told to end.
  bool Terminated() const { return terminated_; }

  // --- Project commands (MainProject.cpp) ------------------------------------------------------
  void FormCloseQuery(bool& canClose);
  // Writes the current page back, asks about every page whose text could not be written and
  // asks to save a changed project; false when the user cancelled or the save failed.
  bool AskSaveProject();
  // False when a page could not be written and the user keeps its text.
  bool AskDiscardUnsavedPages();
  // Save and Save as; false when the project was not written (cancelled or failed).
  bool SaveProject();
  bool SaveProjectAs();
  void z_pro_newClick();
  void z_pro_loadClick();
  void z_pro_saveClick();
  void z_pro_saveasClick();
  void z_pro_ExitClick();
  // Caption 'Zendrel - <display name>' and the user label of the project's user.
  void ShowProjectCaption();
  void ShowUserLabel();

  // --- Help (MainHelp.cpp) ---------------------------------------------------------------------
  void z_help_contClick();
  void z_help_aboutClick();

  // --- Editor commands (app/MainEdit.cpp) ------------------------------------------------------
  // Writes the editor pane back; true when a page exists and the editor pane has the focus,
  // otherwise shows why (message 20003 or 20001) and gives false.
  bool EditGuard();
  void WireEditCommands();

  // --- Page commands (app/MainPageCmds.cpp) ----------------------------------------------------
  void WirePageCommands();

  // --- Tag toolbar and tag dialogs (markup/) ---------------------------------------------------
  void WireMarkupCommands();
  // The buttons of the notebook pages "Basic", "Header" and "Font" (markup/TagButtons.cpp).
  void CreateTagButtons();

  // --- Tag dialogs (markup/) -------------------------------------------------------------------
  // The buttons of the notebook pages "Lists" and "Links" (markup/DialogButtons.cpp).
  void CreateDialogButtons();
  void WireTagDialogs();

  // --- Testing, outside editors and publishing (publish/) --------------------------------------
  void WirePublishCommands();

  // --- Options dialogs (options/) --------------------------------------------------------------
  void WireOptionCommands();

  // --- Link report (app/MainCheck.cpp) ---------------------------------------------------------
  void WireCheckCommands();

  // Enables Item and runs Handler, inside the error guard, when it is triggered or clicked.
  void WireItem(QAction* item, void (TZendrelForm::*handler)());
  void WireButton(QToolButton* button, void (TZendrelForm::*handler)());

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void CreateToolbar();
  void CreateTagNotebook();
  void CreateMenus();
  void CreateViews();
  void CreateProjectDialogs();
  void ConnectHandlers();
  // Frees the project and creates a fresh unnamed one, attached to the views.
  void ReplaceProject();
  // Frees the link pictures, the project and the settings object, if the start-up made them;
  // SaveSettings first writes "Last Project".
  void FreeRunObjects(bool saveSettings);

  ShortString exeName_;
  bool started_ = false;
  bool terminated_ = false;
};

// The main window of the run; null outside the program entry.
extern TZendrelForm* ZendrelForm;
