#include "preview/engine/enginesetup.h"

#include <errno.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>

#include "preview/engine/previewurl.h"

// Qt's own, exported by its GUI library but declared only in its private headers.
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

constexpr const char* kEngineFlags =
    "--disable-gpu --log-level=3 --disable-logging --disable-background-networking "
    "--disable-component-update --disable-domain-reliability --disable-sync --no-pings "
    "--disable-breakpad --webrtc-ip-handling-policy=disable_non_proxied_udp "
    "--force-webrtc-ip-handling-policy";

// Whether a child process may make a user namespace, which the engine's sandbox needs.
bool UserNamespacesWork() {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) _exit(unshare(CLONE_NEWUSER) == 0 ? 0 : 1);
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  return done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The engine shares its drawing with Qt through the application's shared OpenGL context, which
// Qt makes only for a program that asks for it before its start. The preview's engine is made
// later, so the context is made here (the engine only reads its format: the preview draws in
// software).
void ProvideShareContext() {
  if (qt_gl_global_share_context()) return;
  auto* context = new QOpenGLContext(qApp);
  context->create();
  qt_gl_set_global_share_context(context);
}

void RegisterPreviewScheme() {
  QWebEngineUrlScheme scheme(kPreviewScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags(QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}

}  // namespace

void PrepareEngineProcess() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (!flags.isEmpty()) flags += ' ';
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + kEngineFlags);
  if (geteuid() == 0 || !UserNamespacesWork()) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  qputenv("QT_QUICK_BACKEND", "software");
  ProvideShareContext();
  RegisterPreviewScheme();
}

QWebEngineProfile* MakePreviewProfile(QObject* parent) {
  auto* profile = new QWebEngineProfile(parent);  // no storage name: off the record
  profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  profile->setSpellCheckEnabled(false);
  ApplyPreviewSettings(profile->settings());
  return profile;
}

void ApplyPreviewSettings(QWebEngineSettings* s) {
  using S = QWebEngineSettings;
  s->setAttribute(S::JavascriptEnabled, true);
  for (const S::WebAttribute off :
       {S::JavascriptCanOpenWindows, S::JavascriptCanAccessClipboard, S::JavascriptCanPaste,
        S::LocalContentCanAccessRemoteUrls, S::LocalContentCanAccessFileUrls,
        S::HyperlinkAuditingEnabled, S::DnsPrefetchEnabled, S::PluginsEnabled,
        S::ScreenCaptureEnabled, S::AllowWindowActivationFromJavaScript,
        S::FocusOnNavigationEnabled, S::NavigateOnDropEnabled, S::AutoLoadIconsForPage,
        S::TouchIconsEnabled, S::AllowRunningInsecureContent, S::AllowGeolocationOnInsecureOrigins})
    s->setAttribute(off, false);
  s->setAttribute(S::WebRTCPublicInterfacesOnly, true);
  s->setAttribute(S::PlaybackRequiresUserGesture, true);
}
