#pragma once
// TPageWatch: the page files handed to an outside editor that has returned. Some editors return
// at once (a desktop opener, or an editor that hands the file to its window already running),
// before the user has edited anything. So, while nothing was typed into such a page in the
// program, a change of its file on disk is read back when the main window is next activated.
// Typing into the page, or a read-back that fails, ends its watch.

#include <QObject>
#include <map>
#include <string>

#include "platform/core/dospath.h"
#include "platform/core/shortstr.h"

class TZendrelForm;

// Reads the page of FileName back from its file (TPro::ReadBackPage) and shows the current page
// again, keeping its place. A page whose file was not taken becomes the current page, so that
// its kept text, marked modified, reaches the next write-back. True when the file was taken.
bool ReadBackAndShow(const ShortString& fileName);

class TPageWatch : public QObject {
  Q_OBJECT
 public:
  // Watches for Form's activation.
  explicit TPageWatch(TZendrelForm& form);
  ~TPageWatch() override;

  // Watches FileName from its state on disk now.
  void Watch(const ShortString& fileName);
  bool Watching(const ShortString& fileName) const;
  // Reads back each watched page whose file changed since (ReadBackAndShow).
  void CheckFiles();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // A change typed into the editor pane ends the watch of the current page.
  void EditorModified(bool modified);

  TZendrelForm& form_;
  std::map<std::string, TFileStamp> files_;
};
