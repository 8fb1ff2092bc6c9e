#pragma once
// TPreviewEngine: the preview's browser view. It serves the page from memory through the
// preview's scheme, renders it again in place when its text changes (one load at a time: a
// text that comes while a load runs waits for its end, and only the newest is shown), and
// reports the user's clicks and links to its host.

#include <QObject>
#include <QPointF>
#include <QTimer>
#include <QUrl>
#include <string>

#include "preview/previewengine.h"

class QWebChannel;
class QWebEngineProfile;
class QWebEngineView;
class TBridge;
class TEnginePage;
class TRequestGuard;
class TSiteScheme;

class TPreviewEngine final : public QObject, public IPreviewEngine {
 public:
  TPreviewEngine(QWidget* parent, const TPreviewHost& host);
  ~TPreviewEngine() override;

  QWidget* View() override;
  void ShowPage(const TPreviewText& page) override;
  void ShowNothing() override;
  void ScrollToLine(int line) override;
  void SetOutsideAccess(bool allowed) override;
  void Evaluate(const std::string& script, std::function<void(const std::string&)> done) override;

 private:
  void InstallOwnScript();
  // Starts the load that is due, unless one runs.
  void Load();
  void LoadFinished();
  // The scroll position the next load takes: the page's last one for the same page.
  void KeepScroll();
  void RunOwnScript(const QString& script);
  void Link(const QUrl& url);
  void ShowContextMenu(const QPoint& at);

  TPreviewHost host_;
  QWebEngineProfile* profile_;
  TRequestGuard* guard_;
  TSiteScheme* scheme_;
  TEnginePage* page_;
  QWebEngineView* view_;
  TBridge* bridge_;
  QWebChannel* channel_;
  // A load that never ends (an outside server that does not answer) holds back no text.
  QTimer overdue_;
  std::string file_;      // the page shown; empty for none
  std::string fragment_;  // the place it was first shown at
  int generation_ = 0;    // of the addresses its files are loaded from
  QUrl url_;
  bool loading_ = false;
  bool due_ = false;      // a text waits to be shown
  bool newPage_ = false;  // and it is of another file
  bool loadingNewPage_ = false;
  int scrollLine_ = -1;  // a line to bring into view when the load has ended
  QPointF scroll_;       // where the page shown stands, as its script last told
};
