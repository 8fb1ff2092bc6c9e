#include "app/About.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/Global.h"
#include "platform/ui/ansi.h"
#include "platform/ui/frame.h"
#include "platform/ui/guard.h"
#include "resources/pictures.h"

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("Infos"));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
  setFixedSize(298, 272);

  ProgramIcon = new QLabel(this);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setPixmap(::ProgramIcon().pixmap(32, 32));
  ProductName = new QLabel(QStringLiteral("Zendrel"), this);
  ProductName->setObjectName(QStringLiteral("ProductName"));
  QFont big = ProductName->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  ProductName->setFont(big);
  Version = new QLabel(this);
  Version->setObjectName(QStringLiteral("Version"));
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 24, 16, 16);
  column->addWidget(ProgramIcon, 0, Qt::AlignHCenter);
  column->addSpacing(12);
  column->addWidget(ProductName, 0, Qt::AlignHCenter);
  column->addWidget(Version, 0, Qt::AlignHCenter);
  column->addStretch();
  column->addWidget(OKButton, 0, Qt::AlignHCenter);
  SetDialogFrame(*this);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Guarded([this] { FormShow(); });
}

void TAboutBox::FormShow() {
  Version->setText(FromAnsi("Version " + Global->Version));
  CentreOnOwner(*this);
}
