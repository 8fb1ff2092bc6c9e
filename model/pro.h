#pragma once
// TPro: the open project. An ordered set of pages (the first is the home page), the user it
// belongs to and its project file. It keeps the main window's page list, link box, header and
// editor pane in step: it knows the current page, writes the editor's text back into the page
// and its file, and remembers per page where the caret and the view stood.
//
// The project file is lines ended by CR LF: the user number (1 to 4), then one page file name
// per line, home page first.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/htmpage.h"
#include "model/sitewalk.h"
#include "model/titlelist.h"
#include "platform/core/shortstr.h"
#include "platform/core/strlist.h"
#include "platform/core/types.h"

class TListBox;
class TStepThrottle;
class TMemo;
class THeader;

// Runs after any project filled or emptied its link box: a page was shown or taken from the
// editor, or the views were attached to a fresh project. One hook for the program; an empty one
// removes it. The site's link report follows the pages through it.
void SetLinksChangedHook(std::function<void()> hook);

// How writing a page back to its file ended.
class TWriteBack {
 public:
  enum TKind {
    Written,     // the file holds the page's text (written, or nothing was to be written)
    TookTheirs,  // the file was changed on disk and the user had the page read it again
    Failed,      // the file could not be written (reported); the page keeps its text
    Cancelled,   // the user had nothing written; the page keeps its text
  };
  TWriteBack(TKind kind = Written) : kind_(kind) {}  // NOLINT: implicit by design
  TKind Kind() const { return kind_; }
  // The command may go on with the page's file: it holds what the page holds.
  explicit operator bool() const { return kind_ == Written || kind_ == TookTheirs; }

 private:
  TKind kind_;
};

class TPro {
 public:
  static constexpr std::string_view kNewName = "<new>";
  // The header's second section while no page is shown.
  static constexpr std::string_view kEmptyTitle = "<empty>";

  // A new, empty project named FileName; LastProject (the settings' last-project path) follows
  // the project's file name from now on. FileName other than "<new>" is loaded.
  TPro(const ShortString& fileName, ShortString& lastProject);
  virtual ~TPro();
  TPro(const TPro&) = delete;
  TPro& operator=(const TPro&) = delete;

  // Stores the views (none is owned), empties both lists, disables the editor and shows
  // "<empty>" in the header's second section. Operations that use a view do nothing for it
  // until it is attached.
  void AttachViews(TListBox* pageListBox, TListBox* linkBox, TMemo* editor, THeader* header);

  // --- The project file
  // Reads a project file into this fresh project. Reports an unreadable file ("Could not open
  // Project:"), a file without a valid user line ("Invalid Project File"), and each page that
  // cannot be read (message 20002, the page is skipped). Does not fill the views. ScanLater:
  // each page's links are scanned and judged only when first asked about, or by
  // ScanWaitingPages, so that the page list and the home page show first.
  void Load(const ShortString& fileName, bool scanLater = false);
  // Scans and judges the links of at most Most pages whose scan waits (ScanLater); gives how
  // many still wait.
  std::size_t ScanWaitingPages(std::size_t most);
  // Writes the project file through a new file renamed over the old one. False, with "Could not
  // save Project:" reported and the project still modified, when it cannot be written.
  bool Save();
  void SetFileName(const ShortString& fileName);
  const ShortString& FileName() const { return FFileName; }
  // The project file's name before its first "."; "<new>" when that is empty.
  ShortString DisplayName() const;
  bool Modified() const { return FModified; }

  // --- Pages and titles (a missing entry gives -1, null or the empty string)
  SmallInt IndexOfTitle(std::string_view title) const;  // index in page order, exact
  THTMPage* PageByTitle(std::string_view title) const;
  THTMPage* PageByFile(std::string_view fileName) const;
  // The page whose file is Path, compared ignoring the case of a to z (a link's target).
  const THTMPage* PageOfPath(std::string_view path) const;
  ShortString FileOfTitle(std::string_view title) const;
  ShortString TitleOfFile(std::string_view fileName) const;
  ShortString HomeTitle() const;
  ShortString HomePageFile() const;
  ShortString SelectedTitle() const;
  ShortString SelectedPageFile() const;
  ShortString CurrentPageFile() const;
  SmallInt PageCount() const;
  // The pages in the order they were added (not the project order, which is GetTitles).
  const THTMPage& PageAt(std::size_t i) const;
  // List is emptied and receives the titles in project order.
  void GetTitles(TStringList& list) const;
  SmallInt User() const { return FUser; }
  void SetUser(SmallInt n);
  // The current page's title ("NoName" while no page is shown, empty in a fresh project) and
  // file name (empty when no page is current).
  const ShortString& CurTitle() const { return FCurTitle; }
  const ShortString& CurFile() const { return FCurFile; }

  // --- Current page and views
  void ShowPage(const ShortString& title);
  void ShowCurrentPage();
  void ShowHomePage();
  // The full page change of the page list: writes back, remembers the caret and view of the
  // page left, shows the page Title and restores its caret and view. False, the page left
  // still shown, when the user cancelled its write-back.
  bool GoToPage(const ShortString& title);
  // Writes a changed editor text into the current page and its file (WritePage). A file that
  // cannot be written is reported ("Could not save page:"); the page keeps the text and the
  // editor stays marked modified.
  TWriteBack SaveCurrentPage();
  // Writes Page's text to its file, the one place a page is written back. When another program
  // changed the file since the page last read or wrote it, asks first, naming the file: Keep
  // Mine writes; Take Theirs reads the file again (the current page is shown again, the text
  // it had a step back in the editor's undo); Cancel writes nothing. A page left holding text
  // its file lacks is marked unsaved, so that the editor shows it modified. A write that fails
  // is reported ("Could not save page:") when ReportFailure.
  TWriteBack WritePage(THTMPage& page, bool reportFailure = true);
  // Writes again every page other than the current one whose text its file lacks (a write that
  // failed or was cancelled when the page was left); gives the titles of those that still
  // cannot be written, or nothing when the user cancelled a write. Write failures are not
  // reported.
  std::optional<std::vector<ShortString>> RetryUnsavedPages();
  // The current page takes the editor's text (no file is written), then RefreshLinks.
  void SyncCurrentPage();
  // The current page reads its file again; the editor is not touched. Failures are ignored.
  void ReloadCurrentPage();
  // The page of FileName reads its file again after an outside program had it; the editor is
  // not touched. A file that does not read whole is reported (message 20002 with the file name)
  // and the page keeps its text, marked modified (the editor too, when it is the current page),
  // so the next write-back writes it. False then, and when no page has that file.
  bool ReadBackPage(const ShortString& fileName);
  // ShowCurrentPage, keeping the caret, the selection and the first visible line when the text
  // is unchanged; otherwise the caret stays with its text where that text is unchanged, and the
  // view moves with it when the change lies before it.
  void ShowCurrentPageKeepingPlace();
  // The remembered first visible line and caret of the page titled CurTitle(); 0 and 0 when
  // there is no such page.
  void GetCurrentPos(Word& topLine, Word& selStart) const;
  void StoreCurrentPos(Word topLine, Word selStart);
  void RefreshPageList();
  // The page list's order becomes the project order; the project is marked modified.
  void TakeOrderFromList();
  // The current page and the home page change places; the project is marked modified.
  void SetHomePage();
  void RefreshLinks();

  // --- Adding pages
  // Reads a page file and adds it with a unique title; a page that cannot be read is reported
  // with message 20002 and not added. True when the page was added.
  bool AddPageFromFile(const ShortString& fileName);
  // Makes Title unique among the titles (ignoring the case of a to z) by the suffix ":n",
  // cutting the base so that the whole stays within MaxLen characters.
  void MakeUniqueTitle(ShortString& title, Word maxLen) const;

  // --- Page commands (propages.cpp)
  // True, after "There's already a file with that name in the project", when the file of a
  // page has the name part of FileName (ignoring the case of a to z, whatever its folder):
  // such two files would clash in the flat upload directory.
  bool FileNameInProject(const ShortString& fileName) const;
  // Add: refuses a name already in the project and a file of more than 32000 bytes (both
  // reported), then reads the page (an unreadable one is reported with message 20002) and makes
  // it current; only then is the project modified. True when the page was added.
  bool AddPage(const ShortString& fileName);
  // New: refuses a name already in the project, writes the new-page template with Title made
  // unique to FileName, adds the page and makes it current. A file that cannot be written or
  // read back is reported with message 20002 and nothing is added. True when it was added.
  bool NewPage(const ShortString& fileName, const ShortString& title);
  // Takes the page Title out of the project (its file stays on disk), selects the entry before
  // the list's selected one (the first when that was the first or second) and shows it. The
  // editor's text of the page removed is written to its file first; when that write fails
  // (reported) the page is not removed. True when it was removed.
  bool RemovePage(const ShortString& title);
  // The page Title takes the file name NewFileName and becomes the current page; the project
  // is modified. Writes no file.
  void RenamePageFile(const ShortString& title, const ShortString& newFileName);
  // Save as: writes the page Title to NewFileName with its links to local files rewritten for
  // the new folder and its old file's date, then RenamePageFile and the page reads its new
  // file. The editor's text is written back first; when the page's text cannot be written to
  // its old file, the new file is written from the text in memory (and dated now). Refused,
  // reported, when another page's file has NewFileName's name part; an old file that cannot be
  // read (message 20002) or a new one that cannot be written ("Could not save page:") is
  // reported and the page keeps its file and its text. True when the page was saved.
  bool SavePageAs(const ShortString& title, const ShortString& newFileName);

  // --- Publishing (procompile.cpp)
  // Writes the current page back, rescans every page (but one scanned under the live verdict
  // scope since its text last changed), then walks the site (WalkSite): the files
  // it is made of, the home page's file first, then every existing local file that some page or
  // published stylesheet refers to, each once (see TUploadSet); its stylesheets and the pages it
  // links to that are not in the project, and what only those reach. Empty without a home page.
  TSiteFiles CompileSite();
  // Adds the pages of Files to the project (each read; one that cannot be read is reported with
  // message 20002), leaving out any whose name part a page of the project has already. The
  // project is modified when any was added; gives how many were.
  std::size_t AddPagesFromFiles(const std::vector<ShortString>& files);

  // --- The page background (probody.cpp)
  // The current page takes the editor's text and its BODY tag becomes "<" + BodyText + ">",
  // keeping each attribute of the old tag that BodyText does not set and that Replaced does not
  // name; the editor is marked modified. False, with the page's text unchanged, when no page is
  // current or the page has no BODY tag. EIntOverflow, the page unchanged, when the page would
  // grow too long. No rescan.
  bool SetBodyTag(std::string_view bodyText, std::span<const std::string_view> replaced);

  // --- Publishing figures, set by the hand-off file
  const ShortString& PublishUserName() const { return FPublishUserName; }
  void SetPublishUserName(const ShortString& s) { FPublishUserName = s; }
  Word FileCount() const { return FFileCount; }
  void SetFileCount(Word n) { FFileCount = n; }
  LongInt TotalBytes() const { return FTotalBytes; }
  void SetTotalBytes(LongInt n) { FTotalBytes = n; }

 private:
  // Parses and adds the page lines of a project file; false when its user line is invalid.
  bool LoadLines(const std::vector<ShortString>& lines, bool scanLater);
  // AddPageFromFile, the page's scan left for later when ScanLater; Steps, when given, is the
  // progress shown, brought up to this page before a message about it.
  bool AddPageFromFile(const ShortString& fileName, bool scanLater, TStepThrottle* steps);
  void ClearView();
  THTMPage* CurrentPage() const;
  void SetHeaderTitle(std::string_view text, bool utf8 = false);

  bool FModified = false;
  TListBox* FPageListBox = nullptr;
  TListBox* FLinkBox = nullptr;
  THeader* FHeader = nullptr;
  TMemo* FEditor = nullptr;
  ShortString FCurFile;
  ShortString FCurTitle;
  SmallInt FUser = 1;
  TTitleList FTitles;
  ShortString FPublishUserName;
  Word FFileCount = 0;
  LongInt FTotalBytes = 0;
  std::vector<std::unique_ptr<THTMPage>> FPages;
  ShortString FFileName;
  ShortString& FLastProject;
};
