/*
 * Ties a browser engine, made at the first show event, to a notice bar, a problem label and the
 * owner's callbacks. Until then SetPage keeps only its newest page and SetOutsideAccess its flag,
 * and CreateEngine hands both over. What the engine reports comes in through the host_ functions,
 * which look up the On... members when called, so the owner may set those after construction. If
 * no engine can be made, the label takes its place and later pages are dropped.
 */
#include "preview/PreviewPane.h"

#include <QBoxLayout>
#include <QChildEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/guard.h"
#include "preview/enginemodule.h"

namespace {

IPreviewEngine* ModuleEngine(QWidget* parent, const TPreviewHost& host, std::string& error) {
  const TCreatePreviewEngine create = LoadPreviewEngine(error);
  return create ? create(parent, host, &error) : nullptr;
}

// A local static is made at first use, so a factory can be set before any pane exists.
TPreviewPane::TEngineFactory& EngineFactory() {
  static TPreviewPane::TEngineFactory factory = ModuleEngine;
  return factory;
}

// The preview takes the keys when clicked, never by Tab: Tab moves between the main window's
// own boxes.
void KeepOutOfTabs(QWidget* widget) {
  // Strong and wheel focus both contain the Tab bit and become click focus; a widget without that
  // bit keeps its policy.
  if (widget->focusPolicy() & Qt::TabFocus) widget->setFocusPolicy(Qt::ClickFocus);
}

}  // namespace

void TPreviewPane::SetEngineFactory(TEngineFactory factory) {
  // An empty factory brings the module's back. Panes that have already asked for their engine are
  // not affected.
  EngineFactory() = factory ? std::move(factory) : ModuleEngine;
}

TPreviewPane::TPreviewPane(QWidget* parent)
    : QWidget(parent),
      notice_(new QFrame(this)),
      noticeText_(new QLabel(notice_)),
      allow_(new QPushButton(QStringLiteral("&Load outside content"), notice_)),
      problemText_(new QLabel(this)) {
  setObjectName(QStringLiteral("PreviewPane"));
  setMinimumWidth(120);
  notice_->setObjectName(QStringLiteral("PreviewNotice"));
  notice_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  notice_->setAutoFillBackground(true);
  notice_->setBackgroundRole(QPalette::ToolTipBase);
  noticeText_->setWordWrap(true);
  noticeText_->setForegroundRole(QPalette::ToolTipText);
  allow_->setToolTip(
      QStringLiteral("Fetch the pictures, styles and scripts this page has on "
                     "other hosts (View > Load Outside Content)"));
  auto* row = new QHBoxLayout(notice_);
  row->setContentsMargins(6, 3, 6, 3);
  row->addWidget(noticeText_, 1);
  row->addWidget(allow_);
  notice_->hide();
  // The button only reports the wish; the notice goes when the owner calls SetOutsideAccess(true).
  connect(allow_, &QPushButton::clicked, this, Guard([this](bool) { Fire(OnAllowOutside); }));
  problemText_->setObjectName(QStringLiteral("PreviewProblem"));
  problemText_->setWordWrap(true);
  problemText_->setAlignment(Qt::AlignCenter);
  problemText_->hide();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(notice_);
  column->addWidget(problemText_, 1);

  host_.ServeFile = [this](const std::string& path) { return files_.Serve(path); };
  host_.GoToLine = [this](int line, bool interactive) { Fire(OnGoToLine, line, interactive); };
  host_.OpenLocal = [this](const std::string& file, const std::string& fragment) {
    Fire(OnOpenPage, file, fragment);
  };
  host_.OpenOutside = [this](const std::string& url) { Fire(OnOpenOutside, url); };
  host_.OutsideBlocked = [this](int count) { ShowBlocked(count); };
  host_.Rendered = [this] { Fire(OnRendered); };
}

// The engine goes before the widgets it draws in.
TPreviewPane::~TPreviewPane() {
  // Done in the body, while the members that the host_ functions use still exist.
  engine_.reset();
}

void TPreviewPane::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Tests made_ and not engine_, so a failed start is not tried again at each show.
  if (!made_) CreateEngine();
}

void TPreviewPane::CreateEngine() {
  made_ = true;
  std::string error;
  engine_.reset(EngineFactory()(this, host_, error));
  if (!engine_) {
    problem_ = error.empty() ? "the browser engine did not start" : error;
    problemText_->setText(QStringLiteral("The preview cannot be shown:\n") +
                          QString::fromStdString(problem_));
    problemText_->show();
    return;
  }
  QWidget* view = engine_->View();
  // The cast holds because the constructor gave the pane a QVBoxLayout; QLayout itself has no
  // addWidget with a stretch.
  static_cast<QBoxLayout*>(layout())->addWidget(view, 1);
  setFocusProxy(view);
  KeepOutOfTabs(view);
  for (QWidget* part : view->findChildren<QWidget*>()) KeepOutOfTabs(part);
  view->installEventFilter(this);  // the engine makes the widget it draws in when it needs it
  // Access is set before the page is shown, so the first load already runs under the right
  // setting.
  engine_->SetOutsideAccess(outside_);
  if (pending_) engine_->ShowPage(*pending_);
  pending_.reset();
}

bool TPreviewPane::eventFilter(QObject* watched, QEvent* e) {
  // ChildPolished comes after the child's constructor has run, so a focus policy set there is not
  // missed, as it could be at ChildAdded.
  if (e->type() == QEvent::ChildPolished)
    if (auto* part = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()))
      KeepOutOfTabs(part);
  return QWidget::eventFilter(watched, e);
}

void TPreviewPane::SetSiteFolders(const std::vector<std::string>& hostFolders) {
  files_.SetFolders(hostFolders);
}

void TPreviewPane::SetPage(TPreviewText page) {
  if (engine_)
    engine_->ShowPage(page);
  else if (!made_)
    pending_ = std::move(page);
}

void TPreviewPane::ClearPage() {
  // Otherwise a page set and then cleared before the first show would still appear.
  pending_.reset();
  ShowBlocked(0);
  if (engine_) engine_->ShowNothing();
}

void TPreviewPane::SetCaretLine(int line) {
  // Without an engine the line is dropped; a waiting page carries its own caret line.
  if (engine_) engine_->ScrollToLine(line);
}

void TPreviewPane::SetOutsideAccess(bool allowed) {
  outside_ = allowed;
  if (allowed) ShowBlocked(0);
  if (engine_) engine_->SetOutsideAccess(allowed);
}

void TPreviewPane::ShowBlocked(int count) {
  // A count that arrives after access was allowed is ignored, so it cannot bring the notice back.
  if (count == 0 || outside_) {
    notice_->hide();
    return;
  }
  noticeText_->setText(
      count == 1
          ? QStringLiteral("1 outside address of this page was not fetched.")
          : QStringLiteral("%1 outside addresses of this page were not fetched.").arg(count));
  notice_->show();
}
