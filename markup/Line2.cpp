#include "markup/Line2.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "markup/dlgparts.h"
#include "platform/ui/frame.h"
#include "platform/ui/guard.h"
#include "text/paths.h"

TP2LineDlg::TP2LineDlg(QWidget* parent)
    : QDialog(parent),
      Edit1(MakeTextBox(this, "Edit1")),
      Edit2(MakeTextBox(this, "Edit2")),
      ImgSrc(MakeTextBox(this, "ImgSrc")),
      BitBtn1(MakeBrowseButton(this, "BitBtn1")) {
  setObjectName(QStringLiteral("P2LineDlg"));
  setWindowTitle(QStringLiteral("External Link"));
  auto* grid = new QGridLayout;
  grid->addWidget(MakeLabel(this, QStringLiteral("&URL"), Edit1), 0, 0);
  grid->addWidget(Edit1, 0, 1, 1, 2);
  grid->addWidget(MakeLabel(this, QStringLiteral("&Text"), Edit2), 1, 0);
  grid->addWidget(Edit2, 1, 1, 1, 2);
  grid->addWidget(MakeLabel(this, QStringLiteral("&Image File"), ImgSrc), 2, 0);
  grid->addWidget(ImgSrc, 2, 1);
  grid->addWidget(BitBtn1, 2, 2);
  grid->setColumnMinimumWidth(1, 260);
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  AddOkCancel(*this, *column, OKBtn, CancelBtn);
  OKBtn->setDefault(true);
  SetDialogFrame(*this);
  SetUpImageFileDialog(ImgFileDlg);
  connect(BitBtn1, &QPushButton::clicked, this, Guard([this] { BitBtn1Click(); }));
}

TP2LineDlg::~TP2LineDlg() = default;

void TP2LineDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TP2LineDlg::FormShow() {
  Edit1->setText(QStringLiteral("http://"));
  Edit2->clear();
  ImgSrc->clear();
  Edit1->setFocus(Qt::OtherFocusReason);
  Edit1->end(false);
}

void TP2LineDlg::BitBtn1Click() {
  if (ImgFileDlg.Execute()) SetBoxText(*ImgSrc, MakeLinkPath(PageFile, ImgFileDlg.FileName));
}
