/*
 * Decides which navigations the page may make and hands followed links to OnLink. SetShownUrl has
 * to come before load, because acceptNavigationRequest compares each address with shown_.
 */
#include "preview/engine/enginepage.h"

#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>

#include "preview/engine/previewurl.h"

TEnginePage::TEnginePage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {
  connect(this, &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest& request) {
            // The request is never given a page to open in, so no window appears; one made without
            // a user's action is dropped.
            if (request.isUserInitiated() && OnLink) OnLink(request.requestedUrl());
          });
  connect(this, &QWebEnginePage::featurePermissionRequested, this,
          [this](const QUrl& origin, Feature feature) {
            setFeaturePermission(origin, feature, PermissionDeniedByUser);
          });
  connect(this, &QWebEnginePage::fullScreenRequested, this,
          [](QWebEngineFullScreenRequest request) { request.reject(); });
  connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
          [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
  connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
          [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
}

bool TEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  // A link inside a frame may load there if it stays on the preview's own addresses.
  if (type == NavigationTypeLinkClicked && (isMainFrame || !IsPreviewUrl(url))) {
    if (OnLink) OnLink(url);
    return false;
  }
  if (!isMainFrame) return true;
  // Lets ShowNothing load about:blank, but no script go there.
  if (url.scheme() == QLatin1String("about")) return type == NavigationTypeTyped;
  const bool ownLoad = type == NavigationTypeTyped || type == NavigationTypeReload;
  // Fragments are left out: with a.html#top shown, loading a.html passes and b.html is refused.
  return ownLoad && url.adjusted(QUrl::RemoveFragment) == shown_.adjusted(QUrl::RemoveFragment);
}
