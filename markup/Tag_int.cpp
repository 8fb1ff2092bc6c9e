/*
 * Lets the user pick one of the project's pages as a link target, with a text and an image. The
 * command sets PageFile, the titles and the text first and then shows the dialog, whereupon
 * FormShow clears the page choice and the image. The OK button follows the drop-down list's index,
 * and ChosenTitle() reads the choice afterwards.
 */
#include "markup/Tag_int.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "markup/dlgparts.h"
#include "platform/ui/ansi.h"
#include "platform/ui/frame.h"

// ImageFile is given the address of PageFile, not its value, as the command fills PageFile only
// before each show.
TTag_int_dlg::TTag_int_dlg(QWidget* parent)
    : QDialog(parent),
      ComboBox1(new QComboBox(this)),
      Edit1(MakeTextBox(this, "Edit1")),
      ImageFile(*this, &PageFile) {
  setObjectName(QStringLiteral("Tag_int_dlg"));
  setWindowTitle(QStringLiteral("Internal Link"));
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(false);
  ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auto* grid = new QGridLayout;
  grid->addWidget(MakeLabel(this, QStringLiteral("&Linked page:"), ComboBox1), 0, 0);
  grid->addWidget(ComboBox1, 0, 1, 1, 2);
  grid->addWidget(MakeLabel(this, QStringLiteral("&Text"), Edit1), 1, 0);
  grid->addWidget(Edit1, 1, 1, 1, 2);
  grid->addWidget(MakeLabel(this, QStringLiteral("&Image File:"), ImageFile.ImgSrc), 2, 0);
  ImageFile.AddTo(*grid, 2, 1);
  grid->setColumnMinimumWidth(1, 260);
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  AddOkCancel(*this, *column, OKBtn, CancelBtn);
  OKBtn->setDefault(true);
  SetDialogFrame(*this);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this,
          [this](int i) { OKBtn->setEnabled(i >= 0); });
}

TTag_int_dlg::~TTag_int_dlg() = default;

// The dialog is reused, so the titles of the last use have to go first.
void TTag_int_dlg::SetTitles(const TStringList& titles) {
  ComboBox1->clear();
  for (const ShortString& t : titles) ComboBox1->addItem(FromAnsi(t.view()));
}

std::string TTag_int_dlg::ChosenTitle() const {
  return ComboBox1->currentIndex() < 0 ? std::string() : ToAnsi(ComboBox1->currentText());
}

void TTag_int_dlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TTag_int_dlg::FormShow() {
  // Qt selects the first item added to an empty list, so SetTitles leaves a page picked that the
  // user never chose.
  ComboBox1->setCurrentIndex(-1);
  // Needed besides the signal, which stays silent when the index was already -1, as with an empty
  // list.
  OKBtn->setEnabled(false);
  ImageFile.ImgSrc->clear();
  ComboBox1->setFocus(Qt::OtherFocusReason);
}
