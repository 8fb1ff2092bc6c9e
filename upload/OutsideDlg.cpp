#include "upload/OutsideDlg.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/ui/ansi.h"
#include "platform/ui/frame.h"
#include "platform/ui/helpkey.h"

TOutsideDlg::TOutsideDlg(QWidget* parent)
    : QDialog(parent),
      Label1(new QLabel),
      FileList(new QTreeWidget),
      OKBtn(new QPushButton(QStringLiteral("&Upload them"))),
      CancelBtn(new QPushButton(QStringLiteral("Cancel"))) {
  setObjectName(QStringLiteral("OutsideDlg"));
  setWindowTitle(QStringLiteral("Files from outside the upload folder"));
  Label1->setWordWrap(true);
  Label1->setBuddy(FileList);
  FileList->setHeaderHidden(true);
  FileList->setColumnCount(1);
  FileList->setMinimumSize(560, 220);
  FileList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  OKBtn->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
  CancelBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  OKBtn->setToolTip(QStringLiteral("Upload these files, and remember their folders for this site"));
  CancelBtn->setToolTip(QStringLiteral("Upload nothing now"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  QPushButton* help = MakeHelpButton(this);
  buttons->addWidget(help);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(Label1);
  outer->addWidget(FileList, 1);
  outer->addLayout(buttons);
  // Nothing goes up by a stray Enter: the safe answer is the default.
  CancelBtn->setDefault(true);
  SetDialogFrame(*this);
  setTabOrder(FileList, OKBtn);
  setTabOrder(OKBtn, CancelBtn);
  setTabOrder(CancelBtn, help);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TOutsideDlg::SetFiles(const std::vector<TPlanItem>& plan, const std::string& site) {
  folders_ = UnconfirmedFolders(plan);
  FileList->clear();
  int files = 0;
  for (const std::string& folder : folders_) {
    auto* top = new QTreeWidgetItem({FromPageText(folder, true)});
    QFont bold = top->font(0);
    bold.setBold(true);
    top->setFont(0, bold);
    for (const TPlanItem& item : plan)
      if (!item.Confirmed && item.Source.Folder == folder &&
          (item.State == TFileState::Waiting || item.State == TFileState::Checking)) {
        auto* row = new QTreeWidgetItem(top, {FromPageText(item.Source.Real, true)});
        row->setToolTip(0, QStringLiteral("Listed as ") + FromPageText(item.Listed.view(), true));
        ++files;
      }
    FileList->addTopLevelItem(top);
  }
  FileList->expandAll();
  Label1->setText(
      QStringLiteral("The hand-off file lists %1 file(s) that do not lie in the upload folder. "
                     "They go up to %2 only if you agree; the &folders you agree to are "
                     "remembered for this site.")
          .arg(files)
          .arg(FromPageText(site, true)));
  CancelBtn->setFocus(Qt::OtherFocusReason);
}
