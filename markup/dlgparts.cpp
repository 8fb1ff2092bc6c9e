/*
 * Makes the widgets the tag dialogs have in common and converts text between Qt strings,
 * Windows-1252 and the page's bytes. Widgets are created with a parent, which owns them. Text
 * typed by the user passes through BoxText into a tag, and PageText then encodes that tag for the
 * editor.
 */
#include "markup/dlgparts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "platform/ui/ansi.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/helpkey.h"
#include "platform/ui/memo.h"

QLineEdit* MakeTextBox(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

// The buddy has to exist already, so callers create the box before its label.
QLabel* MakeLabel(QWidget* parent, const QString& text, QWidget* buddy) {
  auto* l = new QLabel(text, parent);
  l->setBuddy(buddy);
  return l;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  // Buttons in a QDialog are auto-default otherwise, and a focused one would take the Enter key
  // from the dialog's default button.
  b->setAutoDefault(false);
  return b;
}

// Sets the caller's ok and cancel pointers, so they can be used only after this call.
void AddOkCancel(QDialog& dialog, QBoxLayout& column, QPushButton*& ok, QPushButton*& cancel,
                 bool okAccepts) {
  ok = MakeButton(&dialog, "OKBtn", QStringLiteral("OK"));
  cancel = MakeButton(&dialog, "CancelBtn", QStringLiteral("Cancel"));
  ok->setIcon(dialog.style()->standardIcon(QStyle::SP_DialogOkButton));
  cancel->setIcon(dialog.style()->standardIcon(QStyle::SP_DialogCancelButton));
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  // Without an access key of its own (Alt+H is the Height box's in two of the dialogs): F1 is
  // the key to the dialog's help.
  QPushButton* help = MakeHelpButton(&dialog);
  help->setText(QStringLiteral("Help"));
  row->addWidget(help);
  column.addLayout(row);
  if (okAccepts) QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}

void SetUpImageFileDialog(TOpenDialog& dialog, const char* title) {
  dialog.Title = title;
  dialog.Filter =
      "Web pictures|*.gif;*.jpg;*.jpeg;*.png;*.svg;*.webp|GIF Image|*.gif|JPG Image|*.jpg|All "
      "files|*.*";
  // Replaces the whole option set; a caller wanting more flags must add them afterwards.
  dialog.Options = ofHideReadOnly | ofPathMustExist | ofCreatePrompt;
}

// The encoding is asked for at each call: é, the byte E9, becomes C3 A9 on a UTF-8 page.
std::string PageText(const TMemo& editor, std::string_view ansi) {
  return AnsiToPageText(ansi, editor.IsUtf8());
}

std::string BoxText(const QLineEdit& box) {
  return ToAnsi(box.text());
}

void SetBoxText(QLineEdit& box, std::string_view bytes) {
  box.setText(FromAnsi(bytes));
}
