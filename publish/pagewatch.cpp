#include "publish/pagewatch.h"

#include <QApplication>
#include <QEvent>
#include <vector>

#include "app/Global.h"
#include "app/Main.h"
#include "model/pro.h"
#include "platform/core/dospath.h"
#include "platform/ui/guard.h"
#include "platform/ui/memo.h"

bool ReadBackAndShow(const ShortString& fileName) {
  if (Project->ReadBackPage(fileName)) {
    Project->ShowCurrentPageKeepingPlace();
    return true;
  }
  const ShortString title = Project->TitleOfFile(fileName.view());
  if (!title.empty() && fileName.view() != Project->CurFile().view())
    Project->GoToPage(title);
  else
    Project->ShowCurrentPageKeepingPlace();
  return false;
}

TPageWatch::TPageWatch(TZendrelForm& form) : form_(form) {
  form.installEventFilter(this);
  connect(form.Memo1, &TMemo::Edited, this, Guard([this] { EditorModified(true); }));
}

TPageWatch::~TPageWatch() = default;

void TPageWatch::Watch(const ShortString& fileName) {
  files_[fileName.str()] = FileStampOf(fileName.view());
}

bool TPageWatch::Watching(const ShortString& fileName) const {
  return files_.count(fileName.str()) != 0;
}

void TPageWatch::EditorModified(bool modified) {
  if (modified && Project) files_.erase(Project->CurFile().str());
}

// The changed files are read back after the walk: a read-back can end watches itself (the
// editor marked modified), which must not happen under the walk.
void TPageWatch::CheckFiles() {
  if (!Project) return;
  std::vector<ShortString> changed;
  for (auto it = files_.begin(); it != files_.end();) {
    const ShortString file = it->first;
    const THTMPage* page = Project->PageByFile(file.view());
    const bool typed = page && (page->Unsaved() || (file.view() == Project->CurFile().view() &&
                                                    form_.Memo1->GetModified()));
    if (!page || typed) {
      it = files_.erase(it);
      continue;
    }
    if (const TFileStamp now = FileStampOf(file.view()); !(now == it->second)) {
      it->second = now;
      changed.push_back(file);
    }
    ++it;
  }
  for (const ShortString& file : changed)
    if (!ReadBackAndShow(file)) files_.erase(file.str());
}

// Not while the window is disabled (a waiting launcher reads its page back itself) nor while a
// modal window runs, which belongs to a command still under way.
bool TPageWatch::eventFilter(QObject* watched, QEvent* e) {
  if (watched == &form_ && e->type() == QEvent::WindowActivate && form_.isEnabled() &&
      !QApplication::activeModalWidget())
    Guarded([this] { CheckFiles(); });
  return QObject::eventFilter(watched, e);
}
