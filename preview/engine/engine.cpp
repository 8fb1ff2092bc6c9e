#include "preview/engine/engine.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "preview/engine/bridge.h"
#include "preview/engine/enginepage.h"
#include "preview/engine/enginesetup.h"
#include "preview/engine/linemarks.h"
#include "preview/engine/previewurl.h"
#include "preview/engine/requestguard.h"
#include "preview/engine/sitescheme.h"

namespace {

constexpr int kOverdueMs = 1500;

QByteArray ResourceText(const QString& name) {
  QFile f(name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TPreviewEngine::TPreviewEngine(QWidget* parent, const TPreviewHost& host)
    : host_(host),
      profile_(MakePreviewProfile(this)),
      guard_(new TRequestGuard(this)),
      scheme_(new TSiteScheme(host_, this)),
      page_(new TEnginePage(profile_, this)),
      view_(new QWebEngineView(parent)),
      bridge_(new TBridge(this)),
      channel_(new QWebChannel(this)) {
  profile_->setUrlRequestInterceptor(guard_);
  profile_->installUrlSchemeHandler(kPreviewScheme, scheme_);
  guard_->OnBlocked = [this](int n) {
    if (host_.OutsideBlocked) host_.OutsideBlocked(n);
  };
  bridge_->OnClicked = [this](int line, bool interactive) {
    if (host_.GoToLine) host_.GoToLine(line, interactive);
  };
  bridge_->OnRendered = [this] {
    if (host_.Rendered) host_.Rendered();
  };
  bridge_->OnScrolled = [this](double x, double y) { scroll_ = QPointF(x, y); };
  page_->OnLink = [this](const QUrl& url) { Link(url); };
  InstallOwnScript();
  view_->setPage(page_);
  view_->setAcceptDrops(false);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view_, &QWidget::customContextMenuRequested, this, &TPreviewEngine::ShowContextMenu);
  connect(page_, &QWebEnginePage::loadFinished, this, [this] { LoadFinished(); });
  overdue_.setSingleShot(true);
  overdue_.setInterval(kOverdueMs);
  connect(&overdue_, &QTimer::timeout, this, [this] { LoadFinished(); });
  // After a crash of the page's process the next text is loaded afresh.
  connect(page_, &QWebEnginePage::renderProcessTerminated, this, [this] {
    loading_ = false;
    overdue_.stop();
    newPage_ = true;
  });
}

// The page goes before its profile, which the engine otherwise warns about.
TPreviewEngine::~TPreviewEngine() {
  delete view_;
  delete page_;
}

QWidget* TPreviewEngine::View() {
  return view_;
}

// The web channel's script and the preview's own, in the preview's script world, once the
// document is there.
void TPreviewEngine::InstallOwnScript() {
  QWebEngineScript script;
  script.setName(QStringLiteral("zendrel-preview"));
  script.setSourceCode(
      QString::fromUtf8(ResourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + "\n" +
                        ResourceText(QStringLiteral(":/zendrel-preview/preview.js"))));
  script.setInjectionPoint(QWebEngineScript::DocumentReady);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  page_->scripts().insert(script);
  channel_->registerObject(QStringLiteral("bridge"), bridge_);
  page_->setWebChannel(channel_, QWebEngineScript::ApplicationWorld);
}

void TPreviewEngine::ShowPage(const TPreviewText& page) {
  const bool other = page.file != file_;
  file_ = page.file;
  scheme_->SetPage(file_, QByteArray::fromStdString(MarkLines(page.text)),
                   page.utf8 ? "text/html;charset=utf-8" : "text/html;charset=windows-1252");
  if (other) {
    fragment_ = page.fragment;
    url_ = PreviewUrlOf(file_, fragment_, generation_);
    newPage_ = true;
    scrollLine_ = page.fragment.empty() && page.caretLine > 0 ? page.caretLine : -1;
  }
  due_ = true;
  Load();
}

void TPreviewEngine::ShowNothing() {
  file_.clear();
  scheme_->SetPage({}, {}, {});
  url_ = QUrl(QStringLiteral("about:blank"));
  page_->SetShownUrl(url_);
  due_ = newPage_ = loading_ = false;
  overdue_.stop();
  page_->load(url_);
}

// Each text is a fresh load of the page's address. The same page keeps its place: the
// preview's script takes the scroll position it had (the engine's own restoring on a reload
// would take one that may be a second old). When a file served before has changed on the disk,
// the load goes to the next generation's addresses, where the engine has nothing in memory.
void TPreviewEngine::Load() {
  if (!due_ || loading_) return;
  due_ = false;
  if (scheme_->Served().AnyChanged()) {
    scheme_->Served().Clear();
    url_ = PreviewUrlOf(file_, fragment_, ++generation_);
  }
  loading_ = true;
  overdue_.start();
  if (newPage_) scroll_ = QPointF();
  loadingNewPage_ = newPage_;
  newPage_ = false;
  KeepScroll();
  page_->SetShownUrl(url_);
  page_->load(url_);
}

void TPreviewEngine::KeepScroll() {
  QWebEngineScriptCollection& scripts = page_->scripts();
  for (const QWebEngineScript& old : scripts.find(QStringLiteral("zendrel-keep")))
    scripts.remove(old);
  QWebEngineScript keep;
  keep.setName(QStringLiteral("zendrel-keep"));
  keep.setSourceCode(
      scroll_.isNull()
          ? QString()
          : QStringLiteral("window.zendrelKeep = [%1, %2];").arg(scroll_.x()).arg(scroll_.y()));
  keep.setInjectionPoint(QWebEngineScript::DocumentCreation);
  keep.setWorldId(QWebEngineScript::ApplicationWorld);
  keep.setRunsOnSubFrames(false);
  scripts.insert(keep);
}

void TPreviewEngine::LoadFinished() {
  if (!loading_) return;
  loading_ = false;
  overdue_.stop();
  if (scrollLine_ >= 0) {
    RunOwnScript(QStringLiteral("zendrelScrollToLine(%1)").arg(scrollLine_));
    scrollLine_ = -1;
  }
  Load();
}

// While another page loads, the line is its own, brought into view once it is there.
void TPreviewEngine::ScrollToLine(int line) {
  if (loading_ && loadingNewPage_) {
    scrollLine_ = line;
    return;
  }
  RunOwnScript(QStringLiteral("zendrelScrollToLine(%1)").arg(line));
}

void TPreviewEngine::SetOutsideAccess(bool allowed) {
  guard_->SetOutsideAllowed(allowed);
  if (file_.empty()) return;
  due_ = true;
  Load();
}

void TPreviewEngine::Evaluate(const std::string& script,
                              std::function<void(const std::string&)> done) {
  page_->runJavaScript(QString::fromStdString(script), QWebEngineScript::ApplicationWorld,
                       [done = std::move(done)](const QVariant& result) {
                         if (done) done(result.toString().toStdString());
                       });
}

void TPreviewEngine::RunOwnScript(const QString& script) {
  page_->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

// A local address (the preview's, or "file:") goes to the host as a host path; any other as
// the address it is, a protocol-relative one with https.
void TPreviewEngine::Link(const QUrl& url) {
  if (const std::optional<std::string> path = HostPathOfUrl(url)) {
    if (host_.OpenLocal) host_.OpenLocal(*path, url.fragment(QUrl::FullyEncoded).toStdString());
  } else if (host_.OpenOutside) {
    const QUrl target = ProtocolRelativeTarget(url).value_or(url);
    host_.OpenOutside(target.toString(QUrl::FullyEncoded).toStdString());
  }
}

void TPreviewEngine::ShowContextMenu(const QPoint& at) {
  QMenu menu(view_);
  menu.addAction(page_->action(QWebEnginePage::Copy));
  menu.addAction(page_->action(QWebEnginePage::SelectAll));
  menu.exec(view_->mapToGlobal(at));
}
