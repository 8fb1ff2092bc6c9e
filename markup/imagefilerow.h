#pragma once
// TImageFileRow: the image file row of the tag dialogs (external link, internal link, image and
// background): the text box ImgSrc, the browse button FileBtn beside it and the open dialog
// ImgFileDlg that the button runs. A confirmed choice becomes the box's text: the file as seen
// from the page being edited, or its full name.

#include "platform/core/shortstr.h"
#include "platform/ui/dialogs.h"

class QDialog;
class QGridLayout;
class QLineEdit;
class QPushButton;

class TImageFileRow {
 public:
  // The box and the button are Dialog's. PageFile: the dialog's page, read at each choice, from
  // which the file is seen; null for the file's full name.
  TImageFileRow(QDialog& dialog, const ShortString* pageFile);
  TImageFileRow(const TImageFileRow&) = delete;
  TImageFileRow& operator=(const TImageFileRow&) = delete;

  // Puts the box into Grid at Row and Column across Span columns, the button after it.
  void AddTo(QGridLayout& grid, int row, int column, int span = 1);

  QLineEdit* const ImgSrc;
  QPushButton* const FileBtn;
  TOpenDialog ImgFileDlg;

 private:
  void FileBtnClick();

  const ShortString* const pageFile_;
};
