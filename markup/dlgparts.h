#pragma once
// Pieces the tag dialogs share: text boxes and buttons by name, the OK and Cancel row, and the
// open dialog with which they browse for image files.

#include <string>
#include <string_view>

class QBoxLayout;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;
class TMemo;
class TOpenDialog;

// A text box named Name.
QLineEdit* MakeTextBox(QWidget* parent, const char* name);
// A label whose access key moves the focus to Buddy.
QLabel* MakeLabel(QWidget* parent, const QString& text, QWidget* buddy);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption);
// The row of OK, "Cancel" and Help at the right. Cancel rejects the dialog; OK accepts it unless
// OkAccepts is false (then OK's own handler accepts).
void AddOkCancel(QDialog& dialog, QBoxLayout& column, QPushButton*& ok, QPushButton*& cancel,
                 bool okAccepts = true);

// The image file dialog of the tag dialogs, titled Title: every picture a browser shows first,
// then "GIF Image|*.gif|JPG Image|*.jpg|All files|*.*", the read-only box hidden, the folder
// must exist, a new name is offered.
inline constexpr const char* kImagePickerTitle = "Select Image";
void SetUpImageFileDialog(TOpenDialog& dialog, const char* title = kImagePickerTitle);

// Tag text built from Windows-1252 texts as the bytes of the editor's page: UTF-8 for a UTF-8
// page.
std::string PageText(const TMemo& editor, std::string_view ansi);

// The box's text as Windows-1252 bytes (other characters as "&#N;").
std::string BoxText(const QLineEdit& box);
void SetBoxText(QLineEdit& box, std::string_view bytes);
