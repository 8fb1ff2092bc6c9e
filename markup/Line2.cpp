/*
 * Lays out the boxes for a link's address, text and image and resets them at each show. Nothing is
 * built from the input here: the boxes are public members, to be read once the dialog is
 * confirmed.
 */
#include "markup/Line2.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "markup/dlgparts.h"
#include "platform/ui/frame.h"

// ImageFile is given the address of PageFile, not its text, since the command sets PageFile only
// later, before a show.
TP2LineDlg::TP2LineDlg(QWidget* parent)
    : QDialog(parent),
      Edit1(MakeTextBox(this, "Edit1")),
      Edit2(MakeTextBox(this, "Edit2")),
      ImageFile(*this, &PageFile) {
  setObjectName(QStringLiteral("P2LineDlg"));
  setWindowTitle(QStringLiteral("External Link"));
  auto* grid = new QGridLayout;
  grid->addWidget(MakeLabel(this, QStringLiteral("&URL"), Edit1), 0, 0);
  grid->addWidget(Edit1, 0, 1, 1, 2);
  grid->addWidget(MakeLabel(this, QStringLiteral("&Text"), Edit2), 1, 0);
  grid->addWidget(Edit2, 1, 1, 1, 2);
  grid->addWidget(MakeLabel(this, QStringLiteral("&Image File"), ImageFile.ImgSrc), 2, 0);
  ImageFile.AddTo(*grid, 2, 1);
  grid->setColumnMinimumWidth(1, 260);
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  AddOkCancel(*this, *column, OKBtn, CancelBtn);
  OKBtn->setDefault(true);
  SetDialogFrame(*this);
}

TP2LineDlg::~TP2LineDlg() = default;

void TP2LineDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TP2LineDlg::FormShow() {
  Edit1->setText(QStringLiteral("http://"));
  Edit2->clear();
  ImageFile.ImgSrc->clear();
  Edit1->setFocus(Qt::OtherFocusReason);
  Edit1->end(false);
}
