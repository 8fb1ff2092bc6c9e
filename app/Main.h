#pragma once
// TZendrelForm: the main window. The pages of the open project and the links of the current
// page on the left, the page's text in the editor pane on the right, the toolbar, the user label
// and the tag notebook above. It holds the menus and the toolbar of every command, disabled
// until a command is wired; its own commands (project, page, edit, link report, help) it wires
// itself, the subsystems above it (markup, publish, options, preview) theirs, when the program
// puts the window together (program/Zendrel.h). The handlers live in files by subsystem: layout
// (MainLayout), page list (MainPages), link box (MainLinks), start-up and shut-down
// (MainStartup), project commands (MainProject), page commands (MainPageCmds), editor commands
// (MainEdit), link report (MainCheck), help and about (MainHelp).

#include <QMainWindow>
#include <functional>

#include "platform/core/shortstr.h"
#include "platform/core/types.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/formholder.h"

class QAction;
class QLabel;
class QMenu;
class QPainter;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QFrame;
class TAboutBox;
class TFindDialog;
class THeader;
class TLinkReportForm;
class TListBox;
class TMemo;
class TReplaceDialog;

class TZendrelForm : public QMainWindow {
  Q_OBJECT
 public:
  // ExeName: the program file's DOS path; the settings file and the upload directory lie in its
  // folder.
  explicit TZendrelForm(const ShortString& exeName, QWidget* parent = nullptr);
  ~TZendrelForm() override;

  // The layout fixes the window's minimum size now, once every subsystem has put its widgets
  // in, before the window exists on the screen: it is created with its size limits rather than
  // told them afterwards.
  void FixMinimumSize();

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
  // Between Panel3 and Memo1: dragging it sizes Panel3 as the header's first section does.
  class TPanelSplitter* Splitter1;
  TListBox* PageListBox;
  TListBox* LinkBox;
  TMemo* Memo1;
  // What stands at the editor pane's place in the client area: Memo1, or a splitter that holds
  // it beside another view (the preview).
  QWidget* EditorPlace;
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
  // The header's first section, Panel3 and both lists take Width, as after a drag of the
  // section's border or of Splitter1. The width is kept in the settings file ("Pages Width" in
  // [Main]) when the user changed it, and taken from there at start-up.
  void SetPagesWidth(int width);
  void SavePagesWidth();
  void RestorePagesWidth();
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
  // Runs at the end of the start-up, before the splash screen goes.
  std::function<void()> OnStarted;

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
  TFormHolder<TAboutBox> AboutBox{nullptr};

  // --- Editor commands (app/MainEdit.cpp) ------------------------------------------------------
  // Writes the editor pane back; true when a page exists and the editor pane has the focus,
  // otherwise shows why (message 20003 or 20001) and gives false.
  bool EditGuard();
  // Modeless, searching downwards only.
  TFormHolder<TFindDialog> FindDialog1;
  TFormHolder<TReplaceDialog> ReplaceDialog1;
  void z_edit_cutClick();
  void z_edit_copyClick();
  void z_edit_pasteClick();
  void z_edit_findClick();
  void z_edit_replaceClick();
  // The find step of either dialog: the dialog's text turns upper case (a to z) and its next
  // occurrence after the selection is selected, ignoring the case of a to z. When there is
  // none: a beep, the selection stays, and false.
  bool FindDialog1Find(TFindDialog& sender);
  // Replace (All false): the selection, when it is the find text ignoring the case of a to z,
  // else the next occurrence, becomes the replacement. Replace All: every occurrence from
  // there to the end, then the beep of the search that finds no more.
  void ReplaceDialog1Replace(TReplaceDialog& sender, bool all);

  // --- Page commands (app/MainPageCmds.cpp) ----------------------------------------------------
  TSaveDialog SaveHTMDlg;
  TOpenDialog HTMOpenDlg;
  void z_Page_NewClick();
  void z_page_importClick();
  void z_page_removeClick();
  void z_page_SetHomepageClick();
  void z_page_saveClick();
  void z_page_saveasClick();
  // Should the page list's selection have run ahead of the page shown, the selected page is
  // made current, so that what a command writes back and the file it works on are the same
  // page's. False, the page shown selected again, when the user kept the page shown (cancelled
  // its write-back): the command stops.
  bool ShowSelectedPage();
  // Selects the page list's entry of the page the header shows; none when there is none.
  void SelectShownPage();

  // --- Link report (app/MainCheck.cpp) ---------------------------------------------------------
  QAction* z_pro_checklinks;   // "&Check links..." in the Project menu
  QToolButton* CheckLinksBtn;  // beside Test project
  // The report window beside the main window.
  TFormHolder<TLinkReportForm> LinkReport;
  // Takes the editor's text into the current page and shows the link report of the whole site.
  void z_pro_checklinksClick();
  // Shows the page PageFile and selects in the editor pane its link Link, which the page's text
  // held at Offset when the report was made (else its first occurrence).
  void ShowLinkInPage(const ShortString& pageFile, std::size_t offset, const ShortString& link);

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
  void WireEditCommands();
  void WirePageCommands();
  void WireCheckCommands();
  // What the forms held by the window are told when they are made.
  void SetUpFindDialog(TFindDialog& dialog);
  void SetUpReplaceDialog(TReplaceDialog& dialog);
  void SetUpLinkReport(TLinkReportForm& report);
  // Enables Item and runs Handler, inside the error guard, when it is triggered or clicked.
  void WireItem(QAction* item, void (TZendrelForm::*handler)());
  void WireButton(QToolButton* button, void (TZendrelForm::*handler)());
  // Frees the project and creates a fresh unnamed one, attached to the views.
  void ReplaceProject();
  // Frees the link pictures, the project and the settings object, if the start-up made them;
  // SaveSettings first writes "Last Project".
  void FreeRunObjects(bool saveSettings);

  // Panel3 takes the header's first section's width; the lists follow.
  void FitPanelToHeader();

  ShortString exeName_;
  class QTimer* pagesWidthSave_ = nullptr;  // a drag of the header's border, saved once it rests
  bool started_ = false;
  bool terminated_ = false;
};

// The main window of the run; null outside the program entry.
extern TZendrelForm* ZendrelForm;

// F1 and the dialogs' Help buttons open the topic of their window (app/HelpTopics.cpp).
void InstallProgramHelp();
