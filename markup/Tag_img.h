#pragma once
// TTag_img_dlg: the image dialog. The image file, its alternate text, its alignment beside the
// text and its size. Each show selects "Bottom" and puts the border back to "0"; the image,
// the alternate text, the width and the height stay from the last use.

#include <QDialog>

#include "markup/imagefilerow.h"
#include "markup/tagtext.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TTag_img_dlg : public QDialog {
  Q_OBJECT
 public:
  explicit TTag_img_dlg(QWidget* parent = nullptr);
  ~TTag_img_dlg() override;

  // What the boxes hold; the image as typed or chosen (a full DOS path after browsing).
  TImageOptions Image() const;

  // The image file, as its full name.
  TImageFileRow ImageFile;
  QLineEdit* alt;
  QButtonGroup* align;  // ids 0 "Top", 1 "Middle", 2 "Bottom"
  QLineEdit* w;
  QLineEdit* h;
  QLineEdit* b;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormShow();
};
