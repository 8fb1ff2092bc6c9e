/*
 * Shows what a publishing run produced and lets the user go on to the upload program or stop. The
 * constructor lays out three figure labels and four pairs of caption and list, all still without
 * content. ShowFigures fills them, hides the pairs with nothing to list and fits the box to the
 * rest, so it has to run before the box is shown: showEvent centres the size it finds.
 * TotalSizeText words the byte count for this box and for the command line's summary alike.
 */
#include "publish/Proinfo.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/SizeText.h"
#include "model/pro.h"
#include "platform/core/dospath.h"
#include "platform/ui/ansi.h"
#include "platform/ui/frame.h"
#include "platform/ui/helpkey.h"

namespace {

QLabel* ValueLabel(const char* name) {
  auto* l = new QLabel;
  l->setObjectName(QString::fromLatin1(name));
  // Lets the user mark a figure with the mouse and copy it.
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

// A list of paths with its caption; both hidden while the list is empty. Host names are UTF-8
// where they read as such.
void FillList(QLabel& caption, QListWidget& list, const std::vector<ShortString>& paths) {
  // Emptied first, so that filling the box again does not add to the paths of the time before.
  list.clear();
  for (const ShortString& p : paths) list.addItem(FromPageText(p.view(), true));
  caption.setVisible(!paths.empty());
  list.setVisible(!paths.empty());
}

}  // namespace

ShortString TotalSizeText(LongInt bytes) {
  return SizeText(bytes) + "   (" + IntToStr(bytes).view() + " Bytes)";
}

TProInfoDlg::TProInfoDlg(QWidget* parent)
    : QDialog(parent),
      UserLbl(ValueLabel("UserLbl")),
      NumFilesLbl(ValueLabel("NumFilesLbl")),
      SizeLbl(ValueLabel("SizeLbl")),
      OutsideCaption(new QLabel(QStringLiteral("Files from &outside the project's folders:"))),
      OutsideList(new QListWidget),
      UnreachedCaption(new QLabel(QStringLiteral("Pages no link &reaches (not published):"))),
      UnreachedList(new QListWidget),
      NotPublishedCaption(
          new QLabel(QStringLiteral("Linked but not in the project: &not published"))),
      NotPublishedList(new QListWidget),
      SheetMissingCaption(new QLabel(QStringLiteral("Stylesheets name &missing files:"))),
      SheetMissingList(new QListWidget),
      OKBtn(new QPushButton(QStringLiteral("OK"))),
      CancelBtn(new QPushButton(QStringLiteral("Cancel"))) {
  setObjectName(QStringLiteral("ProInfoDlg"));
  setWindowTitle(QStringLiteral("Project Info"));
  auto* figures = new QFormLayout;
  figures->addRow(QStringLiteral("User:"), UserLbl);
  figures->addRow(QStringLiteral("Files:"), NumFilesLbl);
  figures->addRow(QStringLiteral("Total Size:"), SizeLbl);
  OutsideList->setObjectName(QStringLiteral("OutsideList"));
  UnreachedList->setObjectName(QStringLiteral("UnreachedList"));
  NotPublishedList->setObjectName(QStringLiteral("NotPublishedList"));
  NotPublishedList->setToolTip(
      QStringLiteral("Files that only pages outside the project link to; add those pages to the "
                     "project to publish them"));
  // The letter after & in a caption works as a shortcut only through its buddy: Alt+O moves to the
  // outside list, Alt+R to the unreached one.
  OutsideCaption->setBuddy(OutsideList);
  UnreachedCaption->setBuddy(UnreachedList);
  SheetMissingList->setObjectName(QStringLiteral("SheetMissingList"));
  NotPublishedCaption->setBuddy(NotPublishedList);
  SheetMissingCaption->setBuddy(SheetMissingList);
  for (QListWidget* list : {OutsideList, UnreachedList, NotPublishedList, SheetMissingList}) {
    list->setFixedSize(420, 96);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(MakeHelpButton(this));
  // The widgets were made without a parent; this layout, set on the dialog, makes them its
  // children, so they are deleted with it.
  auto* column = new QVBoxLayout(this);
  column->addLayout(figures);
  column->addWidget(OutsideCaption);
  column->addWidget(OutsideList);
  column->addWidget(UnreachedCaption);
  column->addWidget(UnreachedList);
  column->addWidget(NotPublishedCaption);
  column->addWidget(NotPublishedList);
  column->addWidget(SheetMissingCaption);
  column->addWidget(SheetMissingList);
  column->addLayout(buttons);
  OKBtn->setDefault(true);
  OKBtn->setToolTip(QStringLiteral("Start the upload program"));
  CancelBtn->setToolTip(QStringLiteral("Do not start the upload program"));
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  // Escape also ends in reject, so it counts as Cancel. The site is already written by then; only
  // the upload program is skipped.
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  SetDialogFrame(*this);
  // Adds one flag and keeps those already set, which setWindowFlags would replace.
  setWindowFlag(Qt::WindowStaysOnTopHint);
}

TProInfoDlg::~TProInfoDlg() = default;

void TProInfoDlg::ShowFigures(const TPro& project, const TPublishPlan& plan) {
  UserLbl->setText(FromAnsi(project.PublishUserName().view()));
  NumFilesLbl->setText(QString::number(project.FileCount()));
  SizeLbl->setText(FromAnsi(TotalSizeText(project.TotalBytes()).view()));
  FillList(*OutsideCaption, *OutsideList, plan.outside);
  FillList(*UnreachedCaption, *UnreachedList, plan.unreached);
  std::vector<ShortString> left;  // each file with the page or stylesheet that names it
  for (const TUnpublished& u : plan.notPublished)
    left.push_back(u.path + "   (" + ExtractFileName(u.from.view()).view() + ", line " +
                   IntToStr(static_cast<long long>(u.line)).view() + ")");
  FillList(*NotPublishedCaption, *NotPublishedList, left);
  FillList(*SheetMissingCaption, *SheetMissingList, plan.sheetMissing);
  // Hidden lists take no room in the layout, so the height follows the lists in use: two of them
  // need 192 pixels, all four 384, besides their captions.
  adjustSize();
}

void TProInfoDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  CentreOnScreen(*this);
  // Set at each showing, so that Enter means OK even if the focus was elsewhere when the box was
  // last closed.
  OKBtn->setFocus(Qt::OtherFocusReason);
}
