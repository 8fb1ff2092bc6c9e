#include "app/LinkReport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <string_view>
#include <unordered_map>

#include "model/pro.h"
#include "platform/core/dospath.h"
#include "platform/ui/ansi.h"
#include "platform/ui/guard.h"

namespace {

// A row's item data: the index of its page in pageFiles_ and the link's offset in the page.
constexpr int kPageRole = Qt::UserRole;
constexpr int kOffsetRole = Qt::UserRole + 1;

QString Count(std::size_t n, const char* one, const char* many) {
  return QString::number(n) + QLatin1Char(' ') + QString::fromLatin1(n == 1 ? one : many);
}

// The project's pages in its order, the home page first, as the page list shows them.
std::vector<const THTMPage*> PagesInOrder(const TPro& project) {
  std::unordered_map<std::string_view, const THTMPage*> byTitle;
  for (std::size_t i = 0; i < static_cast<std::size_t>(project.PageCount()); ++i)
    byTitle.try_emplace(project.PageAt(i).Title().view(), &project.PageAt(i));
  TStringList titles;
  project.GetTitles(titles);
  std::vector<const THTMPage*> pages;
  for (const ShortString& title : titles)
    if (const auto it = byTitle.find(title.view()); it != byTitle.end())
      pages.push_back(it->second);
  return pages;
}

// A group's caption: the page's title and file, or the file that is no page of the project.
QString GroupCaption(const TLinkProblemRow& row, const std::vector<const THTMPage*>& pages) {
  if (row.file.empty()) {
    const THTMPage& page = *pages[row.page];
    return FromAnsi(page.Title().view()) + QStringLiteral("  (") +
           FromAnsi(page.FileName().view()) + QLatin1Char(')');
  }
  return FromAnsi(row.file.view()) + (row.sheet
                                          ? QStringLiteral("  (stylesheet)")
                                          : QStringLiteral("  (linked but not in the project)"));
}

}  // namespace

TLinkReportForm::TLinkReportForm(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      SummaryLbl(new QLabel),
      RowTree(new QTreeWidget),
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
  RowTree->setColumnWidth(0, 70);
  RowTree->setColumnWidth(1, 220);
  RowTree->setToolTip(QStringLiteral("Double-click a link to show it in its page"));
  GoBtn->setToolTip(QStringLiteral("Show the selected link in its page"));
  GoBtn->setAutoDefault(false);  // Enter in the list shows the link already
  CloseBtn->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(GoBtn);
  buttons->addWidget(CloseBtn);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(SummaryLbl);
  outer->addWidget(RowTree, 1);
  outer->addLayout(buttons);
  resize(640, 360);
  setTabOrder(RowTree, GoBtn);
  setTabOrder(GoBtn, CloseBtn);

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
  SetLinksChangedHook([this] { RefreshSoon(); });
}

TLinkReportForm::~TLinkReportForm() {
  SetLinksChangedHook(nullptr);
}

void TLinkReportForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (ProjectOf) Refresh(ProjectOf());
}

void TLinkReportForm::RefreshSoon() {
  if (isVisible()) refreshTimer_->start();
}

// The page groups keep the project's order; a page without problems has no group.
void TLinkReportForm::Refresh(const TPro* project) {
  const std::vector<const THTMPage*> pages =
      project ? PagesInOrder(*project) : std::vector<const THTMPage*>();
  const std::vector<TLinkProblemRow> rows = CheckLinks(pages, &cache_);
  pageFiles_.clear();
  for (const THTMPage* page : pages) pageFiles_.push_back(page->FileName());

  RowTree->setUpdatesEnabled(false);
  RowTree->clear();
  QTreeWidgetItem* group = nullptr;
  const TLinkProblemRow* groupRow = nullptr;
  std::size_t pageGroups = 0;
  std::size_t fileGroups = 0;
  for (const TLinkProblemRow& row : rows) {
    if (!groupRow || row.page != groupRow->page || row.file != groupRow->file) {
      group = new QTreeWidgetItem(RowTree);
      group->setText(0, GroupCaption(row, pages));
      group->setFirstColumnSpanned(true);
      group->setExpanded(true);
      groupRow = &row;
      ++(row.file.empty() ? pageGroups : fileGroups);
    }
    auto* item = new QTreeWidgetItem(group);
    item->setText(0, QString::number(row.line));
    item->setText(1, FromAnsi(row.link.view()));
    item->setText(2, FromAnsi(ProblemText(row)));
    if (row.file.empty()) {  // only a page of the project can be shown in the editor
      item->setData(0, kPageRole, static_cast<qulonglong>(row.page));
      item->setData(0, kOffsetRole, static_cast<qulonglong>(row.offset));
    }
  }
  RowTree->setUpdatesEnabled(true);
  SummaryLbl->setText(
      rows.empty() ? QStringLiteral("No broken links in ") + Count(pages.size(), "page", "pages")
                   : Count(rows.size(), "problem", "problems") + QStringLiteral(" in ") +
                         Count(pageGroups, "page", "pages") + QStringLiteral(" of ") +
                         QString::number(pages.size()) +
                         (fileGroups ? QStringLiteral(" and ") +
                                           Count(fileGroups, "other file", "other files")
                                     : QString()) +
                         QLatin1Char(':'));
  GoBtn->setEnabled(!rows.empty());
}

void TLinkReportForm::RowActivated(QTreeWidgetItem* item) {
  if (!item || !item->parent() || !OnGoToLink || !item->data(0, kPageRole).isValid()) return;
  const auto page = static_cast<std::size_t>(item->data(0, kPageRole).toULongLong());
  if (page >= pageFiles_.size()) return;
  OnGoToLink(pageFiles_[page], static_cast<std::size_t>(item->data(0, kOffsetRole).toULongLong()),
             ShortString(ToAnsi(item->text(1))));
}
