#pragma once
// TLinkReportForm: the link report of the whole site, a window beside the main window. It lists,
// page by page, every link that is broken or will break when the site is published, with its
// line and why; activating a row (double click or Enter) asks to show that link. It follows the
// project's pages: Refresh builds the rows again, RefreshSoon does so once the current event
// is handled, however often it is asked, and the project asks whenever its pages' links change
// (SetLinksChangedHook, held while the window exists).
// The Markup choice adds each page's markup errors (and warnings) to its rows; "Check outside
// addresses" asks every http: and https: address of the site on a thread of its own and adds
// the dead and moved ones at every place that names them (LinkReportChecks.cpp).

#include <QDialog>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "check/answer.h"
#include "check/outsidecheck.h"
#include "check/pagecache.h"
#include "model/linkcheck.h"
#include "platform/core/shortstr.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TPro;

class TLinkReportForm : public QDialog {
  Q_OBJECT
 public:
  explicit TLinkReportForm(QWidget* parent = nullptr);
  ~TLinkReportForm() override;

  // The rows of Project's pages; none without a project.
  void Refresh(const TPro* project);
  // Refresh of the project that ProjectOf gives, after the current event; nothing while the
  // window is hidden (showing it refreshes).
  void RefreshSoon();
  std::function<const TPro*()> ProjectOf;

  // Takes the editor's text into its page before a check reads the pages.
  std::function<void()> SyncPages;

  // A row was activated: its page's file, the offset of the link in the page and the link.
  std::function<void(const ShortString& pageFile, std::size_t offset, const ShortString& link)>
      OnGoToLink;

  QLabel* SummaryLbl;
  QTreeWidget* RowTree;
  QComboBox* MarkupBox;  // "Not checked", "Errors", "Errors and warnings"
  QPushButton* OutsideBtn;
  QLabel* OutsideLbl;  // how far the check of outside addresses is, or what it found
  QPushButton* GoBtn;
  QPushButton* CloseBtn;

  // Where the answers of outside addresses are kept (OutsideAnswersFile when empty) and how
  // they are asked; tests point them at their own file and server.
  std::string KeepFile;
  THttpCheckOptions HttpOptions;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // One row below a page: a link's problem, an outside address's answer or a markup message.
  struct TRow {
    std::size_t offset = 0;
    QString line, link, problem;
    QString select;  // what double clicking selects at Offset
  };
  void RowActivated(QTreeWidgetItem* item);
  void AddPageRows(std::size_t page, std::vector<TRow> rows, std::size_t& groups);
  QTreeWidgetItem* AddGroup(const QString& caption);
  std::size_t AddOtherFileRows(std::vector<TLinkProblemRow>::const_iterator row,
                               std::vector<TLinkProblemRow>::const_iterator end);
  QHBoxLayout* MakeCheckControls();
  struct TCheckRows {
    std::vector<TRow> outside;  // in the order of the page
    std::vector<TRow> markup;
  };
  // The outside answers and the rows of the markup choice for each of Pages.
  std::vector<TCheckRows> CheckRows(const std::vector<const THTMPage*>& pages);
  void OutsideBtnClick();
  void OutsideProgress(std::size_t done, std::size_t total);
  void OutsideDone(TOutsideAnswers answers);
  void ShowOutsideState();

  QTimer* refreshTimer_;
  TLinkCheckCache cache_;               // a refresh scans again only the pages scanned again
  std::vector<ShortString> pageFiles_;  // of the rows' pages, by the index a row holds
  std::vector<const THTMPage*> pages_;  // of the last refresh
  TPageCheckCache checks_;              // each page's markup and outside addresses
  std::unordered_map<std::string, TAddressAnswer> answers_;  // of the outside addresses
  bool outsideChecked_ = false;     // a check of outside addresses has ended
  bool freshNext_ = false;          // the next one asks every address again
  std::size_t outsideKept_ = 0;     // of its answers, taken from the last day's check
  std::size_t outsideStopped_ = 0;  // addresses it left unchecked
  std::size_t outsideDone_ = 0, outsideTotal_ = 0;  // its progress while it runs
  TOutsideCheckThread outsideRun_;
};
