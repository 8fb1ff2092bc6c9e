#include "preview/engine/requestguard.h"

#include "preview/engine/previewurl.h"

namespace {

bool IsOutsideScheme(const QString& scheme) {
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
         scheme == QLatin1String("ws") || scheme == QLatin1String("wss");
}

// A protocol-relative "//host/..." of the page, which resolves against the preview's own
// scheme to another host than the site's.
bool IsOtherHost(const QUrl& url) {
  return url.scheme() == QLatin1String(kPreviewScheme) && !url.host().isEmpty() &&
         !IsPreviewUrl(url);
}

}  // namespace

void TRequestGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl& url = info.requestUrl();
  const QString scheme = url.scheme();
  if (IsPreviewUrl(url)) {
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame && blocked_ != 0) {
      blocked_ = 0;
      if (OnBlocked) OnBlocked(blocked_);
    }
    return;
  }
  if (scheme == QLatin1String("data") || scheme == QLatin1String("blob")) return;
  const bool otherHost = IsOtherHost(url);
  const bool outside = otherHost || IsOutsideScheme(scheme);
  if (outside && outsideAllowed_) {
    // The published site reaches a protocol-relative address as https.
    if (otherHost) {
      QUrl https = url;
      https.setScheme(QStringLiteral("https"));
      info.redirect(https);
    }
    return;
  }
  info.block(true);
  if (!outside) return;
  ++blocked_;
  if (OnBlocked) OnBlocked(blocked_);
}
