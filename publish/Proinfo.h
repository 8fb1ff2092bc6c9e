#pragma once
// ProInfoDlg: "Project Info", the summary shown before the upload program starts: the user, the
// number of files and their total size, then, when there are any, the files taken from outside
// the project's folders, the project's pages that are not published, the files that only pages
// not in the project link to (not published either) and the stylesheets' references to missing
// files. OK goes on to the upload program; Cancel stops there.

#include <QDialog>
#include <vector>

#include "platform/core/shortstr.h"
#include "platform/core/types.h"
#include "publish/publishplan.h"

class QLabel;
class QListWidget;
class QPushButton;
class TPro;

class TProInfoDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TProInfoDlg(QWidget* parent = nullptr);
  ~TProInfoDlg() override;

  // Fills the box from the project's publishing figures and the lists of Plan.
  void ShowFigures(const TPro& project, const TPublishPlan& plan);

  QLabel* UserLbl;
  QLabel* NumFilesLbl;
  QLabel* SizeLbl;
  QLabel* OutsideCaption;
  QListWidget* OutsideList;
  QLabel* UnreachedCaption;
  QListWidget* UnreachedList;
  QLabel* NotPublishedCaption;
  QListWidget* NotPublishedList;
  QLabel* SheetMissingCaption;
  QListWidget* SheetMissingList;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  void showEvent(QShowEvent* e) override;
};

// The "Total Size:" text of a byte count: '1.500 KB   (1536 Bytes)'.
ShortString TotalSizeText(LongInt bytes);
