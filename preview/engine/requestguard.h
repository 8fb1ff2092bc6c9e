#pragma once
// TRequestGuard: what a page's requests may reach. The preview's own scheme always (it serves
// only the site's files), data and blob addresses of the page itself, outside addresses (http,
// https, ws, wss, and a protocol-relative "//host/...", fetched as https) only when the user
// allows them; everything else, "file:" among it, is blocked. Outside addresses blocked since
// the last page was loaded are counted.

#include <QWebEngineUrlRequestInterceptor>
#include <functional>

class TRequestGuard : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  void SetOutsideAllowed(bool allowed) { outsideAllowed_ = allowed; }
  int Blocked() const { return blocked_; }
  // Runs when the count of blocked outside addresses changed.
  std::function<void(int)> OnBlocked;

  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  bool outsideAllowed_ = false;
  int blocked_ = 0;
};
