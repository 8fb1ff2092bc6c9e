// The link report's checks beyond local links: the Markup choice, which adds each page's markup
// messages to its rows, and "Check outside addresses", which asks the site's http: and https:
// addresses on a thread of its own and adds the dead and moved ones where the pages name them.
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "app/CommandLine.h"
#include "app/LinkReport.h"
#include "check/place.h"
#include "check/sitechecks.h"
#include "model/htmpage.h"
#include "platform/core/shortstr.h"
#include "platform/ui/ansi.h"
#include "platform/ui/guard.h"

namespace {

// The cases follow the order in which MakeCheckControls adds the entries to MarkupBox, so the two
// must change together. Index 0 and the -1 of an empty box both give Off.
TMarkupChoice ChoiceOf(int index) {
  switch (index) {
    case 1:
      return TMarkupChoice::Errors;
    case 2:
      return TMarkupChoice::ErrorsAndWarnings;
    default:
      return TMarkupChoice::Off;
  }
}

// The wait cursor while the markup of many pages is checked.
class TWaitCursor {
 public:
  // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
  // does it even when the refresh throws, and the deleted copies prevent a second restore.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

QString Plural(std::size_t n, const char* one, const char* many) {
  return QString::number(n) + QLatin1Char(' ') + QString::fromLatin1(n == 1 ? one : many);
}

}  // namespace

// Called once, from the constructor. The returned row has no owner until the caller adds it to the
// dialog's layout; OutsideLbl is only configured here, as the constructor places it beside the
// buttons.
QHBoxLayout* TLinkReportForm::MakeCheckControls() {
  auto* label = new QLabel(QStringLiteral("&Markup:"));
  label->setBuddy(MarkupBox);
  MarkupBox->setObjectName(QStringLiteral("MarkupBox"));
  MarkupBox->addItems({QStringLiteral("Not checked"), QStringLiteral("Errors"),
                       QStringLiteral("Errors and warnings")});
  MarkupBox->setToolTip(
      QStringLiteral("List what an HTML checker finds wrong with each page's markup"));
  OutsideBtn->setObjectName(QStringLiteral("OutsideBtn"));
  OutsideBtn->setAutoDefault(false);
  OutsideBtn->setToolTip(
      QStringLiteral("Ask every http: and https: address of the site whether it still answers"));
  OutsideLbl->setObjectName(QStringLiteral("OutsideLbl"));
  OutsideLbl->setTextFormat(Qt::PlainText);
  OutsideLbl->setWordWrap(true);  // a long state takes two lines rather than widening the window
  ShowOutsideState();
  // Connected after the entries are added, because adding the first one changes the current index
  // and would start a refresh of a half-built window. The editor's text is taken in first, so that
  // the markup check sees it.
  connect(MarkupBox, &QComboBox::currentIndexChanged, this, Guard([this](int) {
            const TWaitCursor wait;
            if (SyncPages) SyncPages();
            if (ProjectOf) Refresh(ProjectOf());
          }));
  connect(OutsideBtn, &QPushButton::clicked, this, Guard([this] { OutsideBtnClick(); }));
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(MarkupBox);
  row->addSpacing(16);
  row->addWidget(OutsideBtn);
  row->addStretch();
  return row;
}

// The result has one element per page, at the page's own index, even when nothing is to be
// reported; Refresh relies on that.
std::vector<TLinkReportForm::TCheckRows> TLinkReportForm::CheckRows(
    const std::vector<const THTMPage*>& pages) {
  const TMarkupChoice choice = ChoiceOf(MarkupBox->currentIndex());
  const bool outside = !answers_.empty();
  std::vector<TCheckRows> rows(pages.size());
  if (choice == TMarkupChoice::Off && !outside) return rows;
  std::vector<std::string_view> texts;
  // These are views into the pages' buffers, so the pages must stay unchanged until the rows are
  // built.
  for (const THTMPage* page : pages) texts.push_back(page->Buffer().View());
  const std::vector<const TPageCheckCache::TFound*> found =
      checks_.Prepare(texts, choice != TMarkupChoice::Off, outside);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const bool utf8 = pages[p]->IsUtf8();
    for (const TOutsideRow& r : OutsideRows(found[p]->outside, answers_)) {
      const QString written = FromPageText(r.written, utf8);
      // The visible address is decoded in the page's encoding, but the text to select is made with
      // FromAnsi, because RowActivated turns it back with ToAnsi. It is cut to kMax to fit the
      // ShortString made there.
      rows[p].outside.push_back(
          {r.offset, QString::number(r.line), written,
           (r.Note() ? QStringLiteral("note: ") : QString()) +
               QString::fromStdString(AnswerText(r.answer)),
           FromAnsi(std::string_view(r.written).substr(0, ShortString::kMax))});
    }
    const std::vector<TMarkupMessage>& markup = found[p]->markup;
    // markup and markupOffsets run in parallel, so messages the choice leaves out are skipped
    // without shifting the index.
    for (std::size_t i = 0; i < markup.size(); ++i) {
      const TMarkupMessage& m = markup[i];
      if (!Reports(choice, m)) continue;
      const std::size_t offset = found[p]->markupOffsets[i];
      rows[p].markup.push_back(
          {offset, QString::number(m.line) + QLatin1Char(':') + QString::number(m.column),
           m.level == TMarkupLevel::Error ? QStringLiteral("markup error")
                                          : QStringLiteral("markup warning"),
           QString::fromStdString(m.text), FromAnsi(TagAt(texts[p], offset, ShortString::kMax))});
    }
  }
  return rows;
}

// The first check takes the answers kept from the last day; once one has run to its end the
// button asks every address again. Stopping waits for nothing: the answers so far come when the
// check has ended.
void TLinkReportForm::OutsideBtnClick() {
  // While a check runs, the same button stops it.
  if (outsideRun_.Running()) {
    outsideRun_.RequestStop();
    ShowOutsideState();
    return;
  }
  if (SyncPages) SyncPages();  // the addresses as the editor has them now
  // Renews pages_, whose pointers the loop below follows, so that they belong to the project as it
  // is now.
  if (ProjectOf) Refresh(ProjectOf());
  std::vector<std::vector<TOutsideLink>> links;
  for (const THTMPage* page : pages_) links.push_back(OutsideLinksOf(page->Buffer().View()));
  TOutsideCheckOptions options;
  options.http = HttpOptions;
  options.keepFile = KeepFile.empty() ? OutsideAnswersFile() : KeepFile;
  options.fresh = freshNext_;
  std::vector<std::string> addresses = DistinctAddresses(links);
  outsideDone_ = 0;
  // Must be read before addresses is moved into Start.
  outsideTotal_ = addresses.size();
  // Both callbacks are called from the check's thread, where widgets must not be touched. They
  // queue the work to this window's thread instead, and Qt drops a queued call if the window is
  // destroyed first.
  outsideRun_.Start(
      std::move(addresses), std::move(options),
      [this](std::size_t done, std::size_t total) {
        QMetaObject::invokeMethod(this,
                                  Guard([this, done, total] { OutsideProgress(done, total); }),
                                  Qt::QueuedConnection);
      },
      [this](TOutsideAnswers answers) {
        // Held by a shared pointer so that copying the queued function does not copy the answers.
        auto shared = std::make_shared<TOutsideAnswers>(std::move(answers));
        QMetaObject::invokeMethod(this, Guard([this, shared] { OutsideDone(std::move(*shared)); }),
                                  Qt::QueuedConnection);
      });
  ShowOutsideState();
}

void TLinkReportForm::OutsideProgress(std::size_t done, std::size_t total) {
  if (!outsideRun_.Running()) return;  // a progress that came after the end
  outsideDone_ = done;
  outsideTotal_ = total;
  ShowOutsideState();
}

void TLinkReportForm::OutsideDone(TOutsideAnswers answers) {
  // Must come before ShowOutsideState, which would otherwise still show progress. The new answers
  // replace the old set rather than adding to it, and Refresh comes last because CheckRows and the
  // summary read the fields set here.
  outsideRun_.Stop();  // the thread has ended or is about to: it is joined
  answers_ = std::move(answers.answers);
  outsideKept_ = answers.kept;
  outsideStopped_ = answers.stopped;
  outsideChecked_ = true;
  // Once true, it stays true: a check stopped with 3 addresses left does not set it, but it does
  // not clear it after an earlier complete one either.
  freshNext_ = freshNext_ || answers.stopped == 0;
  ShowOutsideState();
  if (ProjectOf) Refresh(ProjectOf());
}

void TLinkReportForm::ShowOutsideState() {
  if (outsideRun_.Running()) {
    OutsideBtn->setText(QStringLiteral("S&top checking"));
    // Disabled after a stop request, so it cannot be sent twice while the check winds down.
    OutsideBtn->setEnabled(!outsideRun_.Stopping());
    OutsideLbl->setText((outsideRun_.Stopping() ? QStringLiteral("Stopping: ")
                                                : QStringLiteral("Checking outside addresses: ")) +
                        QString::number(outsideDone_) + QStringLiteral(" of ") +
                        QString::number(outsideTotal_) + QStringLiteral("..."));
    return;
  }
  OutsideBtn->setEnabled(true);
  OutsideBtn->setText(freshNext_ ? QStringLiteral("Check outside &addresses again")
                                 : QStringLiteral("Check outside &addresses"));
  if (!outsideChecked_) {
    OutsideLbl->clear();
    return;
  }
  // This counts addresses, not places: a dead address named on three pages adds 1 here but gives
  // three rows in the tree.
  std::size_t dead = 0, moved = 0;
  for (const auto& [address, answer] : answers_) {
    dead += answer.verdict == TAddressAnswer::TVerdict::Broken;
    moved += answer.verdict == TAddressAnswer::TVerdict::Moved;
  }
  QString text = Plural(answers_.size(), "outside address", "outside addresses") +
                 QStringLiteral(" checked: ") + QString::number(dead) + QStringLiteral(" dead, ") +
                 QString::number(moved) + QStringLiteral(" moved");
  // With 40 answers, 3 dead, 2 moved, 10 kept and 5 left, the label reads "40 outside addresses
  // checked: 3 dead, 2 moved (10 answers from the last day); stopped, 5 not checked".
  if (outsideKept_)
    text += QStringLiteral(" (") + QString::number(outsideKept_) +
            QStringLiteral(" answers from the last day)");
  if (outsideStopped_)
    text += QStringLiteral("; stopped, ") + QString::number(outsideStopped_) +
            QStringLiteral(" not checked");
  OutsideLbl->setText(text);
}
