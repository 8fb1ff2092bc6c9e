/*
 * Builds the image dialog and hands its entries over as a TImageOptions. When the program shows
 * the dialog, showEvent calls FormShow, which resets part of the state before the user makes a
 * choice; Image() then reads the widgets. The image name leaves here as it stands in its box, and
 * Tag_img_BtnClickClick turns it into a link relative to the page.
 */
#include "markup/Tag_img.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "markup/dlgparts.h"
#include "platform/ui/frame.h"

namespace {

// Fills the caller's group, since the dialog later finds the checked button through it. The ids
// follow the order of items and must match TImageAlign, to which Image() casts them.
QGroupBox* MakeAlignGroup(QWidget* parent, QButtonGroup& group) {
  auto* box = new QGroupBox(QStringLiteral("Text  Alignment"), parent);
  box->setObjectName(QStringLiteral("align"));
  auto* column = new QVBoxLayout(box);
  const char* const items[] = {"&Top", "&Middle", "Bott&om"};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(QString::fromLatin1(items[i]), box);
    group.addButton(r, i);
    column->addWidget(r);
  }
  return box;
}

}  // namespace

// ImageFile gets no page name here, unlike in the internal link dialog, which passes its PageFile.
TTag_img_dlg::TTag_img_dlg(QWidget* parent)
    : QDialog(parent),
      ImageFile(*this, nullptr),
      alt(MakeTextBox(this, "alt")),
      align(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("Tag_img_dlg"));
  setWindowTitle(QStringLiteral("Image File"));
  auto* files = new QGridLayout;
  files->addWidget(MakeLabel(this, QStringLiteral("&Image File:"), ImageFile.ImgSrc), 0, 0);
  ImageFile.AddTo(*files, 0, 1);
  files->addWidget(MakeLabel(this, QStringLiteral("&Alternate Text"), alt), 1, 0);
  files->addWidget(alt, 1, 1, 1, 2);
  files->setColumnMinimumWidth(1, 240);

  QGroupBox* alignBox = MakeAlignGroup(this, *align);
  auto* size = new QGroupBox(QStringLiteral("Size"), this);
  auto* sizeGrid = new QGridLayout(size);
  w = MakeTextBox(size, "w");
  h = MakeTextBox(size, "h");
  b = MakeTextBox(size, "b");
  b->setText(QStringLiteral("0"));
  // The array copies the pointers, so w, h and b must have been made by now.
  const std::pair<const char*, QLineEdit*> boxes[] = {
      {"&Width", w}, {"&Height", h}, {"Bo&rder", b}};
  for (int i = 0; i < 3; ++i) {
    sizeGrid->addWidget(MakeLabel(size, QString::fromLatin1(boxes[i].first), boxes[i].second), i,
                        0);
    sizeGrid->addWidget(boxes[i].second, i, 1);
    boxes[i].second->setMaximumWidth(60);
  }
  auto* groups = new QHBoxLayout;
  groups->addWidget(alignBox);
  groups->addWidget(size);

  auto* column = new QVBoxLayout(this);
  column->addLayout(files);
  column->addLayout(groups);
  AddOkCancel(*this, *column, OKBtn, CancelBtn);
  OKBtn->setDefault(true);
  SetDialogFrame(*this);
}

TTag_img_dlg::~TTag_img_dlg() = default;

TImageOptions TTag_img_dlg::Image() const {
  TImageOptions s;
  s.src = BoxText(*ImageFile.ImgSrc);
  // With nothing checked checkedId() is -1, which max raises to 0, "Top"; an id of 2 stays 2.
  s.align = static_cast<TImageAlign>(std::max(align->checkedId(), 0));
  s.width = BoxText(*w);
  s.height = BoxText(*h);
  s.border = BoxText(*b);
  s.alt = BoxText(*alt);
  return s;
}

void TTag_img_dlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous show events come from the window system, for example when a minimized window is
  // restored. Resetting on those would discard what the user has already chosen.
  if (!e->spontaneous()) FormShow();
}

void TTag_img_dlg::FormShow() {
  align->button(2)->setChecked(true);
  b->setText(QStringLiteral("0"));
  // Set at each show, because the reused dialog would otherwise keep the focus where it was last.
  ImageFile.ImgSrc->setFocus(Qt::OtherFocusReason);
}
