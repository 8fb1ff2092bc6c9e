/*
 * Builds the preview's addresses from host paths and turns them back, with the generation folder
 * added on the way out and dropped on the way in. PreviewUrlOf and HostPathOfUrl must agree on
 * that folder and on the percent-encoding, or a page's own address would no longer lead to its
 * path.
 */
#include "preview/engine/previewurl.h"

#include <QByteArray>

namespace {

constexpr char kGenerationFolder[] = "/.zendrel-";

// Path without a leading generation folder.
QByteArray WithoutGeneration(const QByteArray& path) {
  if (!path.startsWith(kGenerationFolder)) return path;
  // The array's size counts its closing zero byte, which is not part of the prefix.
  const qsizetype digits = sizeof kGenerationFolder - 1;
  qsizetype end = digits;
  while (end < path.size() && path[end] >= '0' && path[end] <= '9') ++end;
  // Dropped only when digits and then "/" follow: "/.zendrel-7/home/a.htm" gives "/home/a.htm",
  // while "/.zendrel-x/a.htm" stays whole.
  if (end == digits || end == path.size() || path[end] != '/') return path;
  return path.mid(end);
}

}  // namespace

QUrl PreviewUrlOf(const std::string& hostPath, const std::string& fragment, int generation) {
  QByteArray address = QByteArray(kPreviewScheme) + "://" + kPreviewHost;
  if (generation > 0) address += kGenerationFolder + QByteArray::number(generation);
  // A "#" or "?" in a file name must not end the path: "/a #1.htm" becomes "/a%20%231.htm". The
  // fragment is added afterwards, unencoded.
  address += QByteArray::fromStdString(hostPath).toPercentEncoding("/");
  if (!fragment.empty()) address += "#" + QByteArray::fromStdString(fragment);
  return QUrl::fromEncoded(address, QUrl::StrictMode);
}

bool IsPreviewUrl(const QUrl& url) {
  return url.scheme() == QLatin1String(kPreviewScheme) && url.host() == QLatin1String(kPreviewHost);
}

std::optional<std::string> HostPathOfUrl(const QUrl& url) {
  const bool file = url.scheme() == QLatin1String("file") && url.host().isEmpty();
  if (!file && !IsPreviewUrl(url)) return std::nullopt;
  // Decoded once, straight to bytes, so a name that is not valid UTF-8 comes through unchanged.
  QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  if (!file) path = WithoutGeneration(path);
  if (!path.startsWith('/') || path.contains('\0')) return std::nullopt;
  return path.toStdString();
}

std::optional<QUrl> ProtocolRelativeTarget(const QUrl& url) {
  if (url.scheme() != QLatin1String(kPreviewScheme) || url.host().isEmpty() || IsPreviewUrl(url))
    return std::nullopt;
  QUrl https = url;
  https.setScheme(QStringLiteral("https"));
  return https;
}
