/*
 * Builds a path box with a browse button for a tag dialog; the click handler registered here runs
 * the file dialog and writes the choice into the box.
 */
#include "markup/imagefilerow.h"

#include <QDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "markup/dlgparts.h"
#include "platform/ui/guard.h"
#include "text/paths.h"

TImageFileRow::TImageFileRow(QDialog& dialog, const ShortString* pageFile)
    : ImgSrc(MakeTextBox(&dialog, "ImgSrc")),
      FileBtn(MakeButton(&dialog, "FileBtn", QStringLiteral("&Browse..."))),
      pageFile_(pageFile) {
  FileBtn->setIcon(FileBtn->style()->standardIcon(QStyle::SP_DirOpenIcon));
  FileBtn->setToolTip(QStringLiteral("Choose a file"));
  SetUpImageFileDialog(ImgFileDlg);
  // The handler captures this row, so the row must not be destroyed while the dialog can still
  // deliver clicks.
  QObject::connect(FileBtn, &QPushButton::clicked, &dialog, Guard([this] { FileBtnClick(); }));
}

void TImageFileRow::AddTo(QGridLayout& grid, int row, int column, int span) {
  grid.addWidget(ImgSrc, row, column, 1, span);
  grid.addWidget(FileBtn, row, column + span);
}

void TImageFileRow::FileBtnClick() {
  // Cancelling leaves whatever was typed in the box.
  if (!ImgFileDlg.Execute()) return;
  SetBoxText(*ImgSrc,
             pageFile_ ? MakeLinkPath(*pageFile_, ImgFileDlg.FileName) : ImgFileDlg.FileName);
}
