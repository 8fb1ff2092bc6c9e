#pragma once
// TLinkReportForm: the link report of the whole site, a window beside the main window. It lists,
// page by page, every link that is broken or will break when the site is published, with its
// line and why; activating a row (double click or Enter) asks to show that link. It follows the
// project's pages: Refresh builds the rows again, RefreshSoon does so once the current event
// is handled, however often it is asked, and the project asks whenever its pages' links change
// (SetLinksChangedHook, held while the window exists).

#include <QDialog>
#include <functional>
#include <vector>

#include "model/linkcheck.h"
#include "platform/core/shortstr.h"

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

  // A row was activated: its page's file, the offset of the link in the page and the link.
  std::function<void(const ShortString& pageFile, std::size_t offset, const ShortString& link)>
      OnGoToLink;

  QLabel* SummaryLbl;
  QTreeWidget* RowTree;
  QPushButton* GoBtn;
  QPushButton* CloseBtn;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void RowActivated(QTreeWidgetItem* item);

  QTimer* refreshTimer_;
  TLinkCheckCache cache_;               // a refresh scans again only the pages scanned again
  std::vector<ShortString> pageFiles_;  // of the rows' pages, by the index a row holds
};
