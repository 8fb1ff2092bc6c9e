#pragma once
// TSiteScheme: serves the preview's addresses. The page shown comes from memory, as the editor
// holds it (with its line marks); any other file only when the program names it as one of the
// site's (TPreviewHost::ServeFile), read from the disk, with a note of how it stood there.
// Nothing is ever written.

#include <QByteArray>
#include <QWebEngineUrlSchemeHandler>
#include <string>

#include "preview/engine/filestamps.h"
#include "preview/previewengine.h"

class TSiteScheme : public QWebEngineUrlSchemeHandler {
 public:
  TSiteScheme(const TPreviewHost& host, QObject* parent);

  // The page served from memory: the file it stands for, its bytes and their type.
  void SetPage(std::string hostPath, QByteArray bytes, QByteArray contentType);

  void requestStarted(QWebEngineUrlRequestJob* job) override;

  // The files served from the disk since the last Clear(), as they stood when they were read.
  TFileStamps& Served() { return served_; }

 private:
  const TPreviewHost& host_;
  std::string pagePath_;
  QByteArray page_;
  QByteArray pageType_;
  TFileStamps served_;
};
