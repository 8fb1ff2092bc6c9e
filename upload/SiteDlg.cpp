#include "upload/SiteDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/core/dospath.h"
#include "platform/ui/frame.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpkey.h"
#include "platform/ui/modal.h"

namespace {

constexpr TProtocol kProtocols[] = {TProtocol::Ftp, TProtocol::Ftps, TProtocol::Sftp,
                                    TProtocol::WebDav};

// A line edit with a browse button beside it.
QHBoxLayout* WithBrowse(QLineEdit* edit, QPushButton* browse) {
  auto* row = new QHBoxLayout;
  row->addWidget(edit, 1);
  row->addWidget(browse);
  return row;
}

}  // namespace

TSiteDlg::TSiteDlg(QWidget* parent)
    : QDialog(parent),
      ProtocolBox(new QComboBox),
      AddressEdit(new QLineEdit),
      UserEdit(new QLineEdit),
      PasswordEdit(new QLineEdit),
      RememberBox(new QCheckBox(QStringLiteral("&Remember the password in the keyring"))),
      FolderEdit(new QLineEdit),
      CaFileEdit(new QLineEdit),
      KeyFileEdit(new QLineEdit),
      ConnectionsBox(new QSpinBox),
      GoOnBtn(new QRadioButton(QStringLiteral("&Go on with the other files"))),
      StopBtn(new QRadioButton(QStringLiteral("&Stop the upload"))),
      OKBtn(new QPushButton(QStringLiteral("OK"))),
      CancelBtn(new QPushButton(QStringLiteral("Cancel"))),
      caBrowse_(new QPushButton(QStringLiteral("&Browse..."))),
      keyBrowse_(new QPushButton(QStringLiteral("Br&owse..."))) {
  setObjectName(QStringLiteral("SiteDlg"));
  // By these names F1 opens each control's section of the help.
  ProtocolBox->setObjectName(QStringLiteral("ProtocolBox"));
  AddressEdit->setObjectName(QStringLiteral("AddressEdit"));
  UserEdit->setObjectName(QStringLiteral("UserEdit"));
  PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
  RememberBox->setObjectName(QStringLiteral("RememberBox"));
  FolderEdit->setObjectName(QStringLiteral("FolderEdit"));
  CaFileEdit->setObjectName(QStringLiteral("CaFileEdit"));
  KeyFileEdit->setObjectName(QStringLiteral("KeyFileEdit"));
  ConnectionsBox->setObjectName(QStringLiteral("ConnectionsBox"));
  setWindowTitle(QStringLiteral("Site"));
  for (const TProtocol p : kProtocols) ProtocolBox->addItem(QString::fromLatin1(ProtocolName(p)));
  PasswordEdit->setEchoMode(QLineEdit::Password);
  AddressEdit->setPlaceholderText(QStringLiteral("ftp.example.org or example.org:2121"));
  FolderEdit->setPlaceholderText(QStringLiteral("the login folder"));
  CaFileEdit->setPlaceholderText(QStringLiteral("only for a certificate of your own"));
  KeyFileEdit->setPlaceholderText(QStringLiteral("log in with the password"));
  ConnectionsBox->setRange(1, kMaxConnections);
  ConnectionsBox->setToolTip(
      QStringLiteral("How many files go up at once; lower it for a server that allows fewer "
                     "connections"));
  AddressEdit->setToolTip(QStringLiteral("The server's name or address, with :port if needed"));
  FolderEdit->setToolTip(QStringLiteral("The folder on the server where the site's files go"));
  CaFileEdit->setToolTip(
      QStringLiteral("A certificate file to trust besides the system's, for a server whose "
                     "certificate you made yourself"));
  KeyFileEdit->setToolTip(
      QStringLiteral("SFTP: a private key file to log in with; its passphrase, if it has one, "
                     "goes in the password box or is asked for"));

  auto* form = new QFormLayout;
  auto addRow = [&](const char* label, QWidget* field) {
    auto* l = new QLabel(QString::fromLatin1(label));
    l->setBuddy(field);
    form->addRow(l, field);
  };
  addRow("&Protocol:", ProtocolBox);
  addRow("S&erver:", AddressEdit);
  addRow("&User:", UserEdit);
  addRow("Pass&word:", PasswordEdit);
  form->addRow(QString(), RememberBox);
  addRow("Remote &folder:", FolderEdit);
  auto* caLabel = new QLabel(QStringLiteral("&Certificate:"));
  caLabel->setBuddy(CaFileEdit);
  form->addRow(caLabel, WithBrowse(CaFileEdit, caBrowse_));
  auto* keyLabel = new QLabel(QStringLiteral("SSH &key:"));
  keyLabel->setBuddy(KeyFileEdit);
  form->addRow(keyLabel, WithBrowse(KeyFileEdit, keyBrowse_));
  addRow("Co&nnections at once:", ConnectionsBox);

  auto* failed = new QGroupBox(QStringLiteral("When a file cannot be uploaded"));
  failed->setObjectName(QStringLiteral("FailureGroup"));
  auto* failedRows = new QVBoxLayout(failed);
  failedRows->addWidget(GoOnBtn);
  failedRows->addWidget(StopBtn);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(MakeHelpButton(this));
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(form);
  outer->addWidget(failed);
  outer->addLayout(buttons);
  AddressEdit->setMinimumWidth(300);
  OKBtn->setDefault(true);
  SetDialogFrame(*this);

  connect(ProtocolBox, &QComboBox::currentIndexChanged, this, Guard([this] { ProtocolChanged(); }));
  connect(AddressEdit, &QLineEdit::textChanged, this, Guard([this] { CheckComplete(); }));
  connect(UserEdit, &QLineEdit::textChanged, this, Guard([this] { CheckComplete(); }));
  connect(caBrowse_, &QPushButton::clicked, this,
          Guard([this] { Browse(CaFileEdit, "Certificate file"); }));
  connect(keyBrowse_, &QPushButton::clicked, this,
          Guard([this] { Browse(KeyFileEdit, "SSH key file"); }));
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TSiteDlg::SetSite(const TSiteProfile& site, bool keyringAvailable, bool passwordKept) {
  site_ = site;
  for (int i = 0; i < ProtocolBox->count(); ++i)
    if (kProtocols[i] == site.Protocol) ProtocolBox->setCurrentIndex(i);
  AddressEdit->setText(QString::fromStdString(site.Address));
  UserEdit->setText(QString::fromStdString(site.User));
  PasswordEdit->clear();
  PasswordEdit->setPlaceholderText(passwordKept ? QStringLiteral("(kept in the keyring)")
                                                : QStringLiteral("asked for each upload"));
  RememberBox->setEnabled(keyringAvailable);
  RememberBox->setChecked(keyringAvailable && passwordKept);
  RememberBox->setToolTip(keyringAvailable
                              ? QStringLiteral("Keep the password in the desktop's keyring")
                              : QStringLiteral("No keyring answers: the password is asked for "
                                               "each upload"));
  FolderEdit->setText(QString::fromStdString(site.Folder));
  CaFileEdit->setText(QString::fromStdString(site.CaFile));
  KeyFileEdit->setText(QString::fromStdString(site.KeyFile));
  ConnectionsBox->setValue(site.Connections);
  (site.StopOnFailure ? StopBtn : GoOnBtn)->setChecked(true);
  ProtocolChanged();
  AddressEdit->setFocus(Qt::OtherFocusReason);
}

TSiteProfile TSiteDlg::Site() const {
  TSiteProfile s = site_;
  s.Protocol = kProtocols[std::max(0, ProtocolBox->currentIndex())];
  s.Address = AddressEdit->text().trimmed().toStdString();
  s.User = UserEdit->text().trimmed().toStdString();
  s.Folder = FolderEdit->text().trimmed().toStdString();
  s.CaFile = CaFileEdit->text().trimmed().toStdString();
  s.KeyFile = s.Protocol == TProtocol::Sftp ? KeyFileEdit->text().trimmed().toStdString() : "";
  s.StopOnFailure = StopBtn->isChecked();
  s.Connections = ConnectionsBox->value();
  return s;
}

std::string TSiteDlg::Password() const {
  return PasswordEdit->text().toStdString();
}

bool TSiteDlg::RememberPassword() const {
  return RememberBox->isEnabled() && RememberBox->isChecked();
}

void TSiteDlg::ProtocolChanged() {
  const bool sftp = Site().Protocol == TProtocol::Sftp;
  KeyFileEdit->setEnabled(sftp);
  keyBrowse_->setEnabled(sftp);
  CaFileEdit->setEnabled(!sftp && Site().Protocol != TProtocol::Ftp);
  caBrowse_->setEnabled(CaFileEdit->isEnabled());
  CheckComplete();
}

void TSiteDlg::CheckComplete() {
  OKBtn->setEnabled(IsComplete(Site()));
}

void TSiteDlg::Browse(QLineEdit* edit, const char* title) {
  TFileRequest r;
  r.title = title;
  r.filter = "All files|*";
  if (const auto dos = DosPathOf(edit->text().toStdString())) r.fileName = dos->str();
  if (const auto chosen = ModalDriver().ChooseFile(r))
    edit->setText(QString::fromStdString(*chosen));
}
