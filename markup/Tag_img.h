#pragma once
// TTag_img_dlg: the image dialog. The image file, its alternate text, its alignment beside the
// text and its size. Each show selects "Bottom" and puts the border back to "0"; the image,
// the alternate text, the width and the height stay from the last use.

#include <QDialog>

#include "markup/tagtext.h"
#include "platform/ui/dialogs.h"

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

  QLineEdit* ImgSrc;
  QLineEdit* alt;
  QPushButton* BitBtn1;
  QButtonGroup* align;  // ids 0 "Top", 1 "Middle", 2 "Bottom"
  QLineEdit* w;
  QLineEdit* h;
  QLineEdit* b;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  TOpenDialog ImgFileDlg;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormShow();
  // A confirmed choice becomes the image box's text, the file's full name.
  void BitBtn1Click();
};
