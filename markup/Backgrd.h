#pragma once
// TBackDlg: the page background dialog. A background image, picked as seen from the page
// being edited, and the colours of the text, the links and the background, shown on a sample.
// Each show starts from the default colours and no image.

#include <QDialog>
#include <string>

#include "markup/tagtext.h"
#include "platform/core/shortstr.h"
#include "platform/ui/dialogs.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TBackDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TBackDlg(QWidget* parent = nullptr);
  ~TBackDlg() override;

  // The page being edited, set by the command before the dialog is shown.
  ShortString PageFile;
  TColorRef TextColor = kBlack;
  TColorRef BackColor = kSilver;
  TColorRef LinkColor = kBlue;
  // The new BODY tag's text without its brackets, built by OK.
  std::string BodyTag;

  QLineEdit* ImgSrc;
  QPushButton* FileBtn;
  QPushButton* BBtn;
  QPushButton* TBtn;
  QPushButton* LBtn;
  QFrame* Panel1;
  QLabel* TxtLbl;
  QLabel* LnkLbl;
  QPushButton* BitBtn2;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  TOpenDialog ImgFileDlg;
  TColorDialog ColorDlg;

  // The three colours back to black, blue and silver, and the sample repainted.
  void SetDefaultColors();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormShow();
  void FileBtnClick();
  // Each runs the colour dialog; a confirmed colour becomes that colour of the page.
  void BBtnClick();
  void TBtnClick();
  void LBtnClick();
  // Builds BodyTag and closes with OK.
  void OKBtnClick();
  void PaintSample();
};
