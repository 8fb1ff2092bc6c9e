#include "platform/ui/Titledlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/ansi.h"
#include "platform/ui/frame.h"
#include "platform/ui/helpkey.h"

namespace {

// A text box whose selection stays when the focus moves to another control; a plain one drops
// it, so the user would no longer see what OK is about to take.
class TKeptSelectionEdit : public QLineEdit {
 protected:
  void focusOutEvent(QFocusEvent* e) override {
    const int start = selectionStart();
    const int length = selectionLength();
    const bool caretAtStart = cursorPosition() == start;
    QLineEdit::focusOutEvent(e);
    if (start < 0 || hasSelectedText()) return;
    if (caretAtStart)
      setSelection(start + length, -length);
    else
      setSelection(start, length);
  }
};

}  // namespace

TPLineDlg::TPLineDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      Label1(new QLabel(QStringLiteral("???"))),
      Edit1(new TKeptSelectionEdit),
      OKBtn(new QPushButton(QStringLiteral("OK"))),
      CancelBtn(new QPushButton(QStringLiteral("Cancel"))) {
  setObjectName(QStringLiteral("PLineDlg"));
  setWindowTitle(QStringLiteral("???"));
  auto* frame = new QGroupBox;
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(Label1);
  inner->addWidget(Edit1);
  Label1->setBuddy(Edit1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(MakeHelpButton(this));  // the topic of what the prompt asks, by its title
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(frame);
  outer->addLayout(buttons);
  Edit1->setMinimumWidth(260);
  SetDialogFrame(*this);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TPLineDlg::~TPLineDlg() = default;

std::string TPLineDlg::Text() const {
  return ToAnsi(Edit1->text());
}

void TPLineDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  CentreOnOwner(*this);
  FormShow();
}

void TPLineDlg::FormShow() {
  activateWindow();
  Edit1->setFocus(Qt::OtherFocusReason);
}

TPLineDlg& PLineDlg() {
  static TPLineDlg* dlg = new TPLineDlg;  // lives until the program ends, as every form
  return *dlg;
}

void SetPrompt(std::string_view caption, std::string_view labelText, std::string_view initialText,
               TPLineDlg& dialog) {
  dialog.setWindowTitle(FromAnsi(caption));
  dialog.Label1->setText(FromAnsi(labelText));
  dialog.Edit1->setText(FromAnsi(initialText));
}
