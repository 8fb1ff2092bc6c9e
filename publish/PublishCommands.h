#pragma once
// TPublishCommands: testing, outside editors and publishing in the main window. It runs the
// commands of the toolbar buttons and menu items the window holds for them (Test project,
// Publish, Editor, HTML Editor, Test current page), watches the pages handed to an outside
// editor that returned at once, and holds the summary shown before the upload program runs.
// The commands live in MainTest.cpp (browser and editors) and Publish.cpp (publishing).

#include <QObject>

#include "platform/ui/formholder.h"
#include "publish/pagewatch.h"

class TProInfoDlg;
class TZendrelForm;

class TPublishCommands : public QObject {
 public:
  // Wires Form's test, editor and publish items and buttons.
  explicit TPublishCommands(TZendrelForm& form);
  ~TPublishCommands() override;

  // Publish: the site's files collected from the home page, its pages written with flat links
  // into the upload folder, the hand-off file, the summary, then the upload program, with the
  // window minimised while it runs (Publish.cpp).
  void z_pro_publishClick();
  // The selected page / the home page in the web browser (MainTest.cpp).
  void z_page_testClick();
  void z_pro_testClick();
  // The selected page in the text editor / the HTML editor, read back when it ends.
  void z_page_callNotepadClick();
  void z_page_callEditorClick();

  TPageWatch PageWatch;
  // "Project Info", a window of its own centred on the screen.
  TFormHolder<TProInfoDlg> ProInfoDlg{nullptr};

 private:
  TZendrelForm& form_;
};
