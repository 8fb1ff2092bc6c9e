#pragma once
// TBackDlg: the page background dialog. A background image, picked as seen from the page
// being edited, and the colours of the text, the links and the background, shown on a sample.
// Each show starts from the page's own image and colours (the default colours where the page
// has none); what the user leaves alone stays as the page wrote it.

#include <QDialog>
#include <optional>
#include <string>

#include "markup/imagefilerow.h"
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

  // The page being edited and the values its BODY tag gives its image and colours, as written
  // (Windows-1252 text; nothing for one it does not give), set by the command before the
  // dialog is shown.
  ShortString PageFile;
  struct TPageBody {
    std::optional<std::string> image, text, link, back;
  };
  TPageBody PageBody;
  // The colours shown.
  TColorRef TextColor = kBlack;
  TColorRef BackColor = kSilver;
  TColorRef LinkColor = kBlue;
  // Built by OK: what becomes of each attribute, and the new BODY tag's text without its
  // brackets (the attributes set).
  TBackgroundOptions Result;
  std::string BodyTag;

  // The background image, picked as seen from PageFile.
  TImageFileRow ImageFile;
  QPushButton* BBtn;
  QPushButton* TBtn;
  QPushButton* LBtn;
  QFrame* Panel1;
  QLabel* TxtLbl;
  QLabel* LnkLbl;
  QPushButton* BitBtn2;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  TColorDialog ColorDlg;

  // The three colours back to black, blue and silver, and the sample repainted; the page's own
  // colours go when the dialog is confirmed.
  void SetDefaultColors();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormShow();
  // Each runs the colour dialog, opened at the colour shown; a confirmed colour becomes that
  // colour of the page.
  void BBtnClick();
  void TBtnClick();
  void LBtnClick();
  bool PickColor(TColorRef& color, TBodyChange& change);
  // Builds BodyTag and closes with OK.
  void OKBtnClick();
  void PaintSample();

  QString shownImage_;  // the image box as the dialog opened
};
