/*
 * Sorts each request by its address: the preview's own, data and blob pass, outside ones follow
 * the user's setting, and the rest are blocked. The count of blocked outside addresses starts
 * again with each main page load and reaches the pane through OnBlocked.
 */
#include "preview/engine/requestguard.h"

#include "preview/engine/previewurl.h"

namespace {

bool IsOutsideScheme(const QString& scheme) {
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
         scheme == QLatin1String("ws") || scheme == QLatin1String("wss");
}

}  // namespace

void TRequestGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl& url = info.requestUrl();
  const QString scheme = url.scheme();
  if (IsPreviewUrl(url)) {
    // Only the page itself resets the count; a frame or picture from the site leaves it.
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame && blocked_ != 0) {
      blocked_ = 0;
      if (OnBlocked) OnBlocked(blocked_);
    }
    return;
  }
  if (scheme == QLatin1String("data") || scheme == QLatin1String("blob")) return;
  const std::optional<QUrl> elsewhere = ProtocolRelativeTarget(url);
  const bool outside = elsewhere || IsOutsideScheme(scheme);
  if (outside && outsideAllowed_) {
    // Without the redirect the request would keep the preview's scheme, and TSiteScheme refuses
    // any host but the site's.
    if (elsewhere) info.redirect(*elsewhere);
    return;
  }
  info.block(true);
  // A blocked "file:" address, for one, is not counted.
  if (!outside) return;
  ++blocked_;
  if (OnBlocked) OnBlocked(blocked_);
}
