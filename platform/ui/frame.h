#pragma once
// The frame of the program's dialogs: a title bar with the system menu and a close box, no
// minimise or maximise button, and a size the user cannot change.

class QWidget;

// Gives Dialog that frame; a dialog with a layout keeps the size its layout asks for.
void SetDialogFrame(QWidget& dialog);
