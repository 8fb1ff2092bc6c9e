#pragma once
// TPreviewCommands: the live preview in the main window. View > Preview (F12) and its toolbar
// button show or hide it; the page in the editor follows into it as it is typed (after a short
// pause) and when another page is shown; a click in it puts the caret on the clicked element's
// line; its links make a page of the project current, say that a file is none, or go to the web
// browser. Whether it is open, its width and whether it fetches outside addresses are kept in
// the settings file's section "Preview", and the preview opens again at the next start-up.

#include <QObject>
#include <QTimer>
#include <string>
#include <vector>

#include "preview/previewsplitter.h"

class QAction;
class QEvent;
class QMenu;
class QToolButton;
class TPreviewPane;
class TZendrelForm;

class TPreviewCommands : public QObject {
 public:
  // Adds the View menu and the preview button to Form and wires them.
  explicit TPreviewCommands(TZendrelForm& form);
  ~TPreviewCommands() override;

  QMenu* z_view;
  QAction* z_view_preview;  // "&Preview" (F12): checked while the preview is shown
  QAction* z_view_outside;  // "Load &Outside Content": the preview fetches outside addresses
  QToolButton* PreviewBtn;  // beside Test current page
  // Made when the preview is first shown, where the editor pane stood: the editor pane and the
  // preview side by side. Until then Memo1 stands alone and both are null.
  TPreviewSplitter* PreviewSplitter() const { return splitter_; }
  TPreviewPane* PreviewPane() const { return pane_; }

  void SetOpen(bool open);
  void SetOutside(bool allowed);
  // The state of the last run, from the settings file (Global exists).
  void Restore();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void MakeControls();
  void MakePane();
  void ApplyWidth();
  // After a change of the editor's text or caret, once the event that made it is done: another
  // page is shown at once, a text typed after the pause, a caret moved to another line brought
  // into view.
  void Poke();
  void Check();
  void Push();
  std::string ShownFile() const;
  int CaretLine() const;
  std::vector<std::string> SiteFolders() const;
  void GoToLine(int line, bool interactive);
  void OpenPage(const std::string& hostFile, const std::string& fragment);
  void OpenOutside(const std::string& url);

  TZendrelForm& form_;
  TPreviewSplitter* splitter_ = nullptr;
  TPreviewPane* pane_ = nullptr;
  QTimer typing_;
  bool open_ = false;
  bool poked_ = false;
  bool textChanged_ = false;
  std::string shownFile_;
  int caretLine_ = -1;
  int width_ = 0;                        // 0: half of the editor's place
  std::string fragmentFile_, fragment_;  // a link's "#" part for the page it makes current
};
