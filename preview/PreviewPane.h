#pragma once
// TPreviewPane: the live preview beside the editor pane. It renders the page text it is given
// as a browser does, with a browser engine that the engine module makes the first time the pane
// is shown, so that a program that never shows it never loads the engine. What it is told
// before that is kept for the engine. The user's clicks and links come back through the
// callbacks, each run inside the error guard. The rendered page takes the keys when clicked,
// and Tab passes it by. When outside addresses of the page were not
// fetched a notice says so, with a button to allow them; when the engine cannot be made, the
// pane says why.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "preview/previewengine.h"
#include "preview/sitefiles.h"

class QFrame;
class QLabel;
class QPushButton;

class TPreviewPane : public QWidget {
 public:
  explicit TPreviewPane(QWidget* parent = nullptr);
  ~TPreviewPane() override;

  // The folders whose files the page may load.
  void SetSiteFolders(const std::vector<std::string>& hostFolders);
  // Shows Page (TPreviewText tells how); the same file again is rendered in place.
  void SetPage(TPreviewText page);
  // Shows no page.
  void ClearPage();
  // Brings the element of the editor's caret line into view.
  void SetCaretLine(int line);
  void SetOutsideAccess(bool allowed);

  // The engine; null before the first show and when it could not be made.
  IPreviewEngine* Engine() const { return engine_.get(); }
  // Why the engine could not be made; empty otherwise.
  const std::string& Problem() const { return problem_; }

  std::function<void(int line, bool interactive)> OnGoToLine;
  std::function<void(const std::string& hostFile, const std::string& fragment)> OnOpenPage;
  std::function<void(const std::string& url)> OnOpenOutside;
  std::function<void()> OnAllowOutside;
  std::function<void()> OnRendered;

  // Where engines come from: the engine module, unless a test puts its own.
  using TEngineFactory =
      std::function<IPreviewEngine*(QWidget* parent, const TPreviewHost& host, std::string& error)>;
  static void SetEngineFactory(TEngineFactory factory);

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void CreateEngine();
  void ShowBlocked(int count);

  TPreviewHost host_;
  TServedFolders files_;
  std::unique_ptr<IPreviewEngine> engine_;
  QFrame* notice_;
  QLabel* noticeText_;
  QPushButton* allow_;
  QLabel* problemText_;
  bool made_ = false;                    // the engine was asked for
  std::optional<TPreviewText> pending_;  // the page to show once the engine is there
  bool outside_ = false;
  std::string problem_;
};
