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
class TFindDialog;
class TLinkReportForm;
class TListBox;
class TMemo;
class TReplaceDialog;
class TSpinButton;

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
  // Between Panel3 and Memo1: dragging it sizes Panel3 as the header's first section does.
  class TPanelSplitter* Splitter1;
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
  // Modeless, searching downwards only; created with the window.
  TFindDialog* FindDialog1;
  TReplaceDialog* ReplaceDialog1;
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
  void WirePageCommands();
  void z_Page_NewClick();
  void z_page_importClick();
  void z_page_removeClick();
  void z_page_SetHomepageClick();
  void z_page_saveClick();
  void z_page_saveasClick();
  // After the arrow keys the page list's selection can run ahead of the page shown: the
  // selected page is made current, so that what a command writes back and the file it works
  // on are the same page's. False, the page shown selected again, when the user kept the page
  // shown (cancelled its write-back): the command stops.
  bool ShowSelectedPage();
  // Selects the page list's entry of the page the header shows; none when there is none.
  void SelectShownPage();

  // --- Tag toolbar and tag dialogs (markup/) ---------------------------------------------------
  void WireMarkupCommands();
  // The buttons of the notebook pages "Basic", "Header" and "Font" (markup/TagButtons.cpp).
  void CreateTagButtons();
  // "Basic"
  QToolButton* Q_Break;
  QToolButton* SpeedButton18;
  QToolButton* Tag_hr_Btn;
  QToolButton* SpeedButton21;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton4;
  QToolButton* SpeedButton31;
  QToolButton* SpeedButton19;
  // "Header"
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton9;
  QToolButton* SpeedButton10;
  QToolButton* SpeedButton12;
  QToolButton* SpeedButton13;
  QToolButton* SpeedButton17;
  // "Font"
  QToolButton* SpeedButton22;
  QToolButton* SpeedButton7;
  QToolButton* SpeedButton6;
  QToolButton* SpeedButton25;
  QToolButton* SpeedButton27;
  QToolButton* SpeedButton30;
  QToolButton* SpeedButton5;
  QToolButton* SpeedButton26;
  QToolButton* SpeedButton28;
  QToolButton* SpeedButton29;
  QToolButton* FontL;
  TSpinButton* FontSpin;  // its Tag holds the font size step, 1 to 5
  QToolButton* FontS;
  // The tag-pair buttons (markup/TagCommands.cpp): the pair numbered by Sender's Tag goes
  // around the selection.
  void Q_BreakClick(QObject* sender);
  // FontL (Tag 151) and FontS (Tag 152): a font size tag of the step around the selection.
  void FontLClick(QObject* sender);
  // Step the font size up or down, wrapping within 1 to 5, and show it on FontL and FontS.
  void FontSpinUpClick();
  void FontSpinDownClick();

  // --- Tag dialogs (markup/) -------------------------------------------------------------------
  // The buttons of the notebook pages "Lists" and "Links" (markup/DialogButtons.cpp).
  void CreateDialogButtons();
  // Makes the tag dialogs, which live as long as the window, and wires the buttons.
  void WireTagDialogs();
  QToolButton* UnOrderedListBtn;
  QToolButton* OrderedListBtn;
  QToolButton* Tag_extLink_Btn;
  QToolButton* Tag_intLink_Btn;
  QToolButton* Tag_img_BtnClick;
  QToolButton* Tag_mail_BtnClick;
  QToolButton* Tag_file_BtnClick;
  QToolButton* BGround;
  class TP2LineDlg* P2LineDlg = nullptr;
  class TTag_int_dlg* Tag_int_dlg = nullptr;
  class TTag_img_dlg* Tag_img_dlg = nullptr;
  class TTag_Hr_Dlg* Tag_Hr_Dlg = nullptr;
  class TListDlg* ListDlg = nullptr;
  class TBackDlg* BackDlg = nullptr;
  TOpenDialog FileTagDlg;
  // Links, images, mail and file names (markup/MainLinkTags.cpp); each ends with the link box
  // brought up to date, whether its dialog was confirmed or not.
  void Tag_extLink_BtnClick();
  void Tag_intLink_BtnClick();
  void Tag_img_BtnClickClick();
  void Tag_mail_BtnClickClick();
  void Tag_file_BtnClickClick();
  // The rule, the lists and the page background (markup/MainBlockTags.cpp).
  void Tag_hr_BtnClick();
  void OrderedListBtnClick();
  void UnOrderedListBtnClick();
  void BGroundClick();

  // --- Testing, outside editors and publishing (publish/) --------------------------------------
  void WirePublishCommands();
  // Publish: the site's files collected from the home page, its pages written with flat links
  // into the upload folder, the hand-off file, the summary, then the upload program, with the
  // window minimised while it runs (publish/Publish.cpp).
  void z_pro_publishClick();
  // The selected page / the home page in the web browser (publish/MainTest.cpp).
  void z_page_testClick();
  void z_pro_testClick();
  // The selected page in the text editor / the HTML editor, read back when it ends.
  void z_page_callNotepadClick();
  void z_page_callEditorClick();

  // --- Options dialogs (options/) --------------------------------------------------------------
  void WireOptionCommands();
  // The User dialog; after OK the user label shows the project's user.
  void z_opt_userClick();
  // Options / Programs: the programs dialog, modal.
  void z_opt_programsClick();

  // --- Link report (app/MainCheck.cpp) ---------------------------------------------------------
  QAction* z_pro_checklinks;   // "&Check links..." in the Project menu
  QToolButton* CheckLinksBtn;  // beside Test project
  // The report window, made when first asked for; it lives as long as the main window.
  TLinkReportForm* LinkReport = nullptr;
  void WireCheckCommands();
  // Takes the editor's text into the current page and shows the link report of the whole site.
  void z_pro_checklinksClick();
  // Shows the page PageFile and selects in the editor pane its link Link, which the page's text
  // held at Offset when the report was made (else its first occurrence).
  void ShowLinkInPage(const ShortString& pageFile, std::size_t offset, const ShortString& link);

  // --- Preview (app/MainPreview.cpp) -----------------------------------------------------------
  QMenu* z_view;
  QAction* z_view_preview;  // "&Preview" (F12): checked while the preview is shown
  QAction* z_view_outside;  // "Load &Outside Content": the preview fetches outside addresses
  QToolButton* PreviewBtn;  // beside Test current page
  // Made when the preview is first shown, where the editor pane stood: the editor pane and the
  // preview side by side. Until then Memo1 stands alone.
  class QSplitter* PreviewSplitter = nullptr;
  class TPreviewPane* PreviewPane = nullptr;
  class TPreviewHook* PreviewHook = nullptr;
  void WirePreview();
  // Shows the preview again when it was open at the end of the last run (Global exists).
  void RestorePreview();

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
