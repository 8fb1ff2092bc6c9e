#pragma once
// TSiteScheme: serves the preview's addresses. The page shown comes from memory, as the editor
// holds it (with its line marks); any other file only when the program names it as one of the
// site's (TPreviewHost::ServeFile), read from the disk. Nothing is ever written.

#include <QByteArray>
#include <QWebEngineUrlSchemeHandler>
#include <string>

#include "preview/previewengine.h"

class TSiteScheme : public QWebEngineUrlSchemeHandler {
 public:
  TSiteScheme(const TPreviewHost& host, QObject* parent);

  // The page served from memory: the file it stands for, its bytes and their type.
  void SetPage(std::string hostPath, QByteArray bytes, QByteArray contentType);

  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  const TPreviewHost& host_;
  std::string pagePath_;
  QByteArray page_;
  QByteArray pageType_;
};
