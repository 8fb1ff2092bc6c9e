/*
 * Fills a tree with the link problems of a project's pages and hands an activated row back to the
 * window's owner. Refresh takes the pages in project order, joins the rows of CheckLinks with the
 * outside and markup rows of CheckRows, and rebuilds the tree and its summary. Page rows store an
 * index into pageFiles_, so that list and the tree must be renewed together. Refreshing starts
 * when the window is shown, from a zero timer after the links-changed hook fires, or after a check
 * or its settings change. ProjectOf and OnGoToLink come from the owner; while they are unset,
 * those triggers and row activation do nothing.
 */
#include "app/LinkReport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "model/pro.h"
#include "platform/core/dospath.h"
#include "platform/ui/ansi.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpkey.h"

namespace {

// A row's item data: the index of its page in pageFiles_ and the link's offset in the page.
constexpr int kPageRole = Qt::UserRole;
constexpr int kOffsetRole = Qt::UserRole + 1;
constexpr int kSelectRole = Qt::UserRole + 2;  // what showing the row selects at its offset

// The singular is used for exactly 1: with "page" and "pages", 1 gives "1 page" and 0 gives "0
// pages".
QString Count(std::size_t n, const char* one, const char* many) {
  return QString::number(n) + QLatin1Char(' ') + QString::fromLatin1(n == 1 ? one : many);
}

// The project's pages in its order, the home page first, as the page list shows them.
std::vector<const THTMPage*> PagesInOrder(const TPro& project) {
  // GetTitles yields titles without their pages, so this map leads from a title back to its page.
  // When two pages share a title, try_emplace keeps the first.
  std::unordered_map<std::string_view, const THTMPage*> byTitle;
  for (std::size_t i = 0; i < static_cast<std::size_t>(project.PageCount()); ++i)
    byTitle.try_emplace(project.PageAt(i).Title().view(), &project.PageAt(i));
  TStringList titles;
  project.GetTitles(titles);
  std::vector<const THTMPage*> pages;
  // A title that has no page in the map is skipped, so the result may be shorter than the title
  // list.
  for (const ShortString& title : titles)
    if (const auto it = byTitle.find(title.view()); it != byTitle.end())
      pages.push_back(it->second);
  return pages;
}

// The caption of a group of a file that is no page of the project.
QString FileGroupCaption(const TLinkProblemRow& row) {
  return FromDosPath(row.file.view()) + (row.sheet
                                             ? QStringLiteral("  (stylesheet)")
                                             : QStringLiteral("  (linked but not in the project)"));
}

}  // namespace

// The widgets are created without a parent; adding them to the layouts installed on this dialog
// makes it their owner. The timer is in no layout and gets its parent here.
TLinkReportForm::TLinkReportForm(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      SummaryLbl(new QLabel),
      RowTree(new QTreeWidget),
      MarkupBox(new QComboBox),
      OutsideBtn(new QPushButton),
      OutsideLbl(new QLabel),
      GoBtn(new QPushButton(QStringLiteral("&Show link"))),
      CloseBtn(new QPushButton(QStringLiteral("&Close"))),
      refreshTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("LinkReport"));
  setWindowTitle(QStringLiteral("Link report"));
  RowTree->setObjectName(QStringLiteral("RowTree"));
  RowTree->setColumnCount(3);
  RowTree->setHeaderLabels(
      {QStringLiteral("Line"), QStringLiteral("Link"), QStringLiteral("Problem")});
  RowTree->setRootIsDecorated(true);
  RowTree->setUniformRowHeights(true);
  RowTree->setAllColumnsShowFocus(true);
  RowTree->header()->setStretchLastSection(true);
  RowTree->setColumnWidth(0, 90);  // room for a markup message's "LINE:COL"
  RowTree->setColumnWidth(1, 220);
  RowTree->setToolTip(QStringLiteral("Double-click a link to show it in its page"));
  GoBtn->setToolTip(QStringLiteral("Show the selected link in its page"));
  GoBtn->setAutoDefault(false);  // Enter in the list shows the link already
  CloseBtn->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OutsideLbl, 1);  // the state of the outside check, beside the buttons
  buttons->addWidget(GoBtn);
  buttons->addWidget(CloseBtn);
  QPushButton* help = MakeHelpButton(this);
  buttons->addWidget(help);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(SummaryLbl);
  outer->addWidget(RowTree, 1);
  outer->addLayout(MakeCheckControls());
  outer->addLayout(buttons);
  resize(680, 400);
  // Qt accepts a tab order only between widgets of the same window, so these calls follow the
  // layouts that bring the widgets into the dialog.
  setTabOrder(RowTree, MarkupBox);
  setTabOrder(MarkupBox, OutsideBtn);
  setTabOrder(OutsideBtn, GoBtn);
  setTabOrder(GoBtn, CloseBtn);
  setTabOrder(CloseBtn, help);

  // A zero interval fires once control is back in the event loop. Starting the timer again while
  // it is pending restarts it, so a burst of changes ends in one refresh.
  refreshTimer_->setSingleShot(true);
  refreshTimer_->setInterval(0);
  connect(refreshTimer_, &QTimer::timeout, this, Guard([this] {
            if (ProjectOf) Refresh(ProjectOf());
          }));
  connect(RowTree, &QTreeWidget::itemActivated, this,
          Guard([this](QTreeWidgetItem* item) { RowActivated(item); }));
  connect(GoBtn, &QPushButton::clicked, this,
          Guard([this] { RowActivated(RowTree->currentItem()); }));
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
  // The hook captures this window, which is why the destructor must take it back before the window
  // is gone.
  SetLinksChangedHook([this] { RefreshSoon(); });
}

TLinkReportForm::~TLinkReportForm() {
  SetLinksChangedHook(nullptr);
}

void TLinkReportForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Changes that arrived while the window was hidden were dropped by RefreshSoon, so showing it
  // has to rebuild the rows.
  if (ProjectOf) Refresh(ProjectOf());
}

void TLinkReportForm::RefreshSoon() {
  if (isVisible()) refreshTimer_->start();
}

// The page groups keep the project's order; a page without problems has no group. A page's
// link rows and outside answers stand in the order of its text, its markup messages after them.
void TLinkReportForm::Refresh(const TPro* project) {
  const std::vector<const THTMPage*> pages =
      project ? PagesInOrder(*project) : std::vector<const THTMPage*>();
  const std::vector<TLinkProblemRow> rows = CheckLinks(pages, &cache_);
  std::vector<TCheckRows> checkRows = CheckRows(pages);
  // The indexes in the tree's rows refer to this list. It is replaced in the same pass that clears
  // the tree, with no events handled in between, so no old row can be activated against the new
  // list.
  pageFiles_.clear();
  for (const THTMPage* page : pages) pageFiles_.push_back(page->FileName());
  pages_ = pages;

  // Painting is held back while the tree is emptied and refilled, and is allowed again once the
  // last row is in.
  RowTree->setUpdatesEnabled(false);
  RowTree->clear();
  std::size_t groups = 0, shown = 0;
  auto row = rows.begin();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    std::vector<TRow> pageRows;
    // One iterator walks through rows across the whole page loop. This relies on the rows being
    // grouped by ascending page index, with those of other files last; a row out of that order
    // would stop the walk early.
    for (; row != rows.end() && row->page == p; ++row)
      pageRows.push_back({row->offset, QString::number(row->line), FromAnsi(row->link.view()),
                          FromAnsi(ProblemText(*row)), FromAnsi(row->link.view())});
    const std::size_t links = pageRows.size();
    TCheckRows& more = checkRows[p];
    std::move(more.outside.begin(), more.outside.end(), std::back_inserter(pageRows));
    // Both halves are already sorted by offset, and links marks where the second begins. Link
    // offsets 10 and 50 with an outside answer at 30 become 10, 30, 50. The merge is stable, so at
    // equal offsets the link problem comes first.
    std::inplace_merge(pageRows.begin(), pageRows.begin() + static_cast<std::ptrdiff_t>(links),
                       pageRows.end(),
                       [](const TRow& a, const TRow& b) { return a.offset < b.offset; });
    std::move(more.markup.begin(), more.markup.end(), std::back_inserter(pageRows));
    shown += pageRows.size();
    AddPageRows(p, std::move(pageRows), groups);
  }
  const std::size_t fileGroups = AddOtherFileRows(row, rows.end());
  // AddOtherFileRows received a copy of the iterator, so row still marks the first row that
  // belongs to no page.
  shown += static_cast<std::size_t>(rows.end() - row);
  RowTree->setUpdatesEnabled(true);
  // With neither markup nor outside addresses checked, the text claims no more than that links are
  // unbroken.
  const QString none = MarkupBox->currentIndex() > 0 || outsideChecked_
                           ? QStringLiteral("No problems in ")
                           : QStringLiteral("No broken links in ");
  // For example, 5 rows in 2 of 7 pages and 1 further file read "5 problems in 2 pages of 7 and 1
  // other file:".
  SummaryLbl->setText(shown == 0
                          ? none + Count(pages.size(), "page", "pages")
                          : Count(shown, "problem", "problems") + QStringLiteral(" in ") +
                                Count(groups, "page", "pages") + QStringLiteral(" of ") +
                                QString::number(pages.size()) +
                                (fileGroups ? QStringLiteral(" and ") +
                                                  Count(fileGroups, "other file", "other files")
                                            : QString()) +
                                QLatin1Char(':'));
  GoBtn->setEnabled(shown != 0);
}

void TLinkReportForm::AddPageRows(std::size_t p, std::vector<TRow> rows, std::size_t& groups) {
  if (rows.empty()) return;
  // Needs pages_ from the running refresh, since p is an index into it.
  const THTMPage& page = *pages_[p];
  QTreeWidgetItem* group = AddGroup(FromAnsi(page.Title().view()) + QStringLiteral("  (") +
                                    FromDosPath(page.FileName().view()) + QLatin1Char(')'));
  ++groups;
  for (TRow& row : rows) {
    auto* item = new QTreeWidgetItem(group);
    item->setText(0, row.line);
    item->setText(1, row.link);
    item->setText(2, row.problem);
    item->setToolTip(2, row.problem);  // for a message longer than its column
    item->setData(0, kPageRole, static_cast<qulonglong>(p));
    item->setData(0, kOffsetRole, static_cast<qulonglong>(row.offset));
    item->setData(0, kSelectRole, row.select);
  }
}

QTreeWidgetItem* TLinkReportForm::AddGroup(const QString& caption) {
  auto* group = new QTreeWidgetItem(RowTree);
  group->setText(0, caption);
  // Spanning and expanding are kept by the tree, so the item must already be in it when they are
  // set.
  group->setFirstColumnSpanned(true);
  group->setExpanded(true);
  return group;
}

// The rows of the stylesheets and of the pages not in the project, a group a file. They cannot
// be shown in the editor, so they carry no page. Gives the number of groups.
std::size_t TLinkReportForm::AddOtherFileRows(std::vector<TLinkProblemRow>::const_iterator row,
                                              std::vector<TLinkProblemRow>::const_iterator end) {
  std::size_t groups = 0;
  QTreeWidgetItem* group = nullptr;
  const ShortString* file = nullptr;
  for (; row != end; ++row) {
    // A row is compared with the one before it only, so a file gets a single group as long as its
    // rows are adjacent. The pointer refers into the caller's vector, which outlives this call.
    if (!file || row->file != *file) {
      group = AddGroup(FileGroupCaption(*row));
      file = &row->file;
      ++groups;
    }
    auto* item = new QTreeWidgetItem(group);
    item->setText(0, QString::number(row->line));
    item->setText(1, FromAnsi(row->link.view()));
    item->setText(2, FromAnsi(ProblemText(*row)));
    item->setToolTip(2, item->text(2));
  }
  return groups;
}

void TLinkReportForm::RowActivated(QTreeWidgetItem* item) {
  // Group captions have no parent item, and rows of other files carry no page index; both are
  // ignored here, as is a click on the button with no current row.
  if (!item || !item->parent() || !OnGoToLink || !item->data(0, kPageRole).isValid()) return;
  const auto page = static_cast<std::size_t>(item->data(0, kPageRole).toULongLong());
  if (page >= pageFiles_.size()) return;
  OnGoToLink(pageFiles_[page], static_cast<std::size_t>(item->data(0, kOffsetRole).toULongLong()),
             ShortString(ToAnsi(item->data(0, kSelectRole).toString())));
}
