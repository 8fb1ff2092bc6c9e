#pragma once
// TEnginePage: the preview's web page. It never navigates away from the page the preview
// shows: a link the user follows (in the page itself, or to a new window) goes to OnLink, and
// any other navigation of the page (a script's, a form's, the history's) is refused. Frames
// inside the page load what the request guard lets through. Requests for permissions,
// the full screen, protocol handlers and file access are refused, and the page's console
// messages are not printed.

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

class TEnginePage : public QWebEnginePage {
 public:
  TEnginePage(QWebEngineProfile* profile, QObject* parent);

  // The address of the page the preview shows; loads of it are the preview's own.
  void SetShownUrl(const QUrl& url) { shown_ = url; }
  // A link the user followed.
  std::function<void(const QUrl&)> OnLink;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                const QString&) override {}

 private:
  QUrl shown_;
};
