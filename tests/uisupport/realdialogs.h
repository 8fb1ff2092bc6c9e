#pragma once
// Answers for the real Qt dialogs that the program's modal driver shows, given as a user gives
// them.

#include <QFileDialog>
#include <QString>

// Chooses Path (a host path, or a name in the dialog's folder) in an open file dialog: types it
// into the name box and presses Open or Save, queued so that the caller returns first.
// QFileDialog::selectFile is no answer here: once the dialog is shown, it leaves a name box that
// has the focus alone, and whether the box has it yet depends on when the window system got
// round to activating the dialog.
void ChooseInFileDialog(QFileDialog& dlg, const QString& path);
