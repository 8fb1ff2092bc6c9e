#pragma once
// The frames of the program's windows, and where they appear.
//
// A dialog's frame: a title bar with the system menu and a close box, no minimise or maximise
// button, a size the user cannot change, and never narrower than its title needs. The
// progress frame is the same without the system menu and the close box. Dialogs, message boxes
// and questions appear centred on the window that asked (the active window of the program, else
// the main window when it is shown, else the screen).

class QWidget;

// Gives Dialog the dialog frame; a dialog with a layout keeps the size its layout asks for,
// widened where its title needs it. A stays-on-top hint the dialog had is kept.
void SetDialogFrame(QWidget& dialog);
// The progress window's frame: a title bar alone.
void SetProgressFrame(QWidget& window);
// On X11, asks the window manager once more for a frame without close box or system menu (the
// window must exist and not be mapped yet); nothing elsewhere.
void AskForNoCloseBox(QWidget& window);

// The width a window needs to show Title in full in its title bar, with the system menu and
// the close box beside it.
int TitleBarWidth(const QWidget& window);

// The main window dialogs are centred on when no other window of the program is active; null
// forgets it.
void SetMainWindow(QWidget* mainWindow);
// The window a dialog or box opened now belongs to and is centred on; null when none is shown.
QWidget* DialogOwner();
// Places Window centred on DialogOwner() (or on its screen when there is none).
void CentreOnOwner(QWidget& window);
// Places Window centred on its screen's available area, as the dialogs placed in the middle
// of the screen are.
void CentreOnScreen(QWidget& window);
// Places Window beside the main window, on the side with more room, within the screen.
void PlaceBesideMainWindow(QWidget& window);
