#include "upload/PasswordDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/frame.h"
#include "platform/ui/helpkey.h"

TPasswordDlg::TPasswordDlg(QWidget* parent)
    : QDialog(parent),
      WhyLbl(new QLabel),
      Label1(new QLabel),
      PasswordEdit(new QLineEdit),
      RememberBox(new QCheckBox(QStringLiteral("&Remember the password in the keyring"))),
      OKBtn(new QPushButton(QStringLiteral("OK"))),
      CancelBtn(new QPushButton(QStringLiteral("Cancel"))) {
  setObjectName(QStringLiteral("PasswordDlg"));
  setWindowTitle(QStringLiteral("Password"));
  PasswordEdit->setEchoMode(QLineEdit::Password);
  PasswordEdit->setMinimumWidth(260);
  Label1->setBuddy(PasswordEdit);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(MakeHelpButton(this));
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(WhyLbl);
  outer->addWidget(Label1);
  outer->addWidget(PasswordEdit);
  outer->addWidget(RememberBox);
  outer->addLayout(buttons);
  OKBtn->setDefault(true);
  SetDialogFrame(*this);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TPasswordDlg::Ask(const std::string& why, const std::string& question, bool keyringAvailable,
                       bool remember) {
  WhyLbl->setText(QString::fromStdString(why));
  WhyLbl->setVisible(!why.empty());
  Label1->setText(QString::fromStdString(question));
  PasswordEdit->clear();
  RememberBox->setEnabled(keyringAvailable);
  RememberBox->setChecked(keyringAvailable && remember);
  RememberBox->setToolTip(keyringAvailable
                              ? QStringLiteral("Keep the password in the desktop's keyring")
                              : QStringLiteral("No keyring answers: the password is asked for "
                                               "each upload"));
  PasswordEdit->setFocus(Qt::OtherFocusReason);
}

std::string TPasswordDlg::Password() const {
  return PasswordEdit->text().toStdString();
}

bool TPasswordDlg::RememberPassword() const {
  return RememberBox->isEnabled() && RememberBox->isChecked();
}
