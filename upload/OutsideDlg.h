#pragma once
// The question before files from outside the upload folder go up: every such file of a folder
// not yet confirmed for the site, by its full path, folder by folder. Agreeing keeps the folders
// for the site, so the question comes again only for a new folder.

#include <QDialog>
#include <string>
#include <vector>

#include "upload/plan.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class TOutsideDlg : public QDialog {
 public:
  explicit TOutsideDlg(QWidget* parent = nullptr);
  // Fills the list from the plan's unconfirmed files that would go up; Site names the site.
  void SetFiles(const std::vector<TPlanItem>& plan, const std::string& site);
  // The folders shown, in order.
  const std::vector<std::string>& Folders() const { return folders_; }

  QLabel* Label1;
  QTreeWidget* FileList;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  std::vector<std::string> folders_;
};
