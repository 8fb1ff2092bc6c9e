#pragma once
// TTag_int_dlg: the internal link dialog. One of the project's pages picked by its title, the
// link's text and an image shown inside the link. OK stays disabled until a page is picked.

#include <QDialog>
#include <string>

#include "markup/imagefilerow.h"
#include "platform/core/shortstr.h"
#include "platform/core/strlist.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TTag_int_dlg : public QDialog {
  Q_OBJECT
 public:
  explicit TTag_int_dlg(QWidget* parent = nullptr);
  ~TTag_int_dlg() override;

  // The page being edited, set by the command before the dialog is shown.
  ShortString PageFile;

  // The drop-down list holds Titles from now on, in their order.
  void SetTitles(const TStringList& titles);
  // The title picked; empty when none is.
  std::string ChosenTitle() const;

  QComboBox* ComboBox1;
  QLineEdit* Edit1;  // the link's text
  // The image inside the link, picked as seen from PageFile.
  TImageFileRow ImageFile;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // No page picked and no image; the text box keeps what the command put there.
  void FormShow();
};
