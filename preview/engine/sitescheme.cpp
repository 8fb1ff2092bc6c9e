/*
 * Answers the engine's requests for preview addresses. Each address is turned into a host path,
 * which is compared with the page set by SetPage and, failing that, offered to the program's
 * ServeFile; a request that fails a step ends in job->fail.
 */
#include "preview/engine/sitescheme.h"

#include <QBuffer>
#include <QFile>
#include <QWebEngineUrlRequestJob>

#include "preview/engine/previewurl.h"

// Only a reference to the host is kept, so it must outlive this handler.
TSiteScheme::TSiteScheme(const TPreviewHost& host, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), host_(host) {}

void TSiteScheme::SetPage(std::string hostPath, QByteArray bytes, QByteArray contentType) {
  pagePath_ = std::move(hostPath);
  page_ = std::move(bytes);
  pageType_ = std::move(contentType);
}

void TSiteScheme::requestStarted(QWebEngineUrlRequestJob* job) {
  if (job->requestMethod() != "GET") return job->fail(QWebEngineUrlRequestJob::RequestDenied);
  const std::optional<std::string> path = HostPathOfUrl(job->requestUrl());
  if (!path || !IsPreviewUrl(job->requestUrl()))
    return job->fail(QWebEngineUrlRequestJob::UrlInvalid);
  if (*path == pagePath_) {
    // The job owns the device, which therefore lives as long as the reply is being read.
    auto* buffer = new QBuffer(job);
    buffer->setData(page_);
    return job->reply(pageType_, buffer);
  }
  const std::optional<TServedFile> served = host_.ServeFile ? host_.ServeFile(*path) : std::nullopt;
  if (!served) return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
  // Noted before the file is opened: a write in between then shows as a change, where a later
  // stamp would hide it.
  served_.Note(served->path);
  auto* file = new QFile(QFile::decodeName(served->path.c_str()), job);
  if (!file->open(QIODevice::ReadOnly)) return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
  job->reply(QByteArray::fromStdString(served->contentType), file);
}
