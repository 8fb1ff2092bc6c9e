#include "preview/engine/previewurl.h"

#include <QByteArray>

QUrl PreviewUrlOf(const std::string& hostPath, const std::string& fragment) {
  QByteArray address = QByteArray(kPreviewScheme) + "://" + kPreviewHost +
                       QByteArray::fromStdString(hostPath).toPercentEncoding("/");
  if (!fragment.empty()) address += "#" + QByteArray::fromStdString(fragment);
  return QUrl::fromEncoded(address, QUrl::StrictMode);
}

bool IsPreviewUrl(const QUrl& url) {
  return url.scheme() == QLatin1String(kPreviewScheme) && url.host() == QLatin1String(kPreviewHost);
}

std::optional<std::string> HostPathOfUrl(const QUrl& url) {
  const bool file = url.scheme() == QLatin1String("file") && url.host().isEmpty();
  if (!file && !IsPreviewUrl(url)) return std::nullopt;
  const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  if (!path.startsWith('/') || path.contains('\0')) return std::nullopt;
  return path.toStdString();
}
