#pragma once
// TP2LineDlg: the external link dialog. The address, the link's text and an image shown inside
// the link, which the browse button picks as seen from the page being edited. Every show
// starts from "http://" and empty boxes.

#include <QDialog>

#include "markup/imagefilerow.h"
#include "platform/core/shortstr.h"

class QLineEdit;
class QPushButton;

class TP2LineDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TP2LineDlg(QWidget* parent = nullptr);
  ~TP2LineDlg() override;

  // The page being edited, set by the command before the dialog is shown.
  ShortString PageFile;

  QLineEdit* Edit1;  // the address
  QLineEdit* Edit2;  // the link's text
  // The image inside the link, picked as seen from PageFile.
  TImageFileRow ImageFile;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormShow();
};
