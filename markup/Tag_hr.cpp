/*
 * Builds the horizontal rule dialog and hands its state over as a TRuleOptions. The constructor
 * makes the boxes and radio buttons and ends by running Button1Click, the same method that answers
 * the "Default" button, so the starting values are kept in one place. Rule() only reads the
 * widgets and can be called once the dialog has closed.
 */
#include "markup/Tag_hr.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "markup/dlgparts.h"
#include "platform/ui/frame.h"

TTag_Hr_Dlg::TTag_Hr_Dlg(QWidget* parent) : QDialog(parent), align(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("Tag_Hr_Dlg"));
  setWindowTitle(QStringLiteral("Horizontal Rule"));
  auto* dims = new QGroupBox(QStringLiteral("Dimensions"), this);
  L = MakeTextBox(dims, "L");
  H = MakeTextBox(dims, "H");
  // Both in one group box, so that checking one unchecks the other.
  PercentRadio = new QRadioButton(QStringLiteral("&Percent"), dims);
  UnitRadio = new QRadioButton(QStringLiteral("&Units"), dims);
  PercentRadio->setObjectName(QStringLiteral("PercentRadio"));
  UnitRadio->setObjectName(QStringLiteral("UnitRadio"));
  auto* dimGrid = new QGridLayout(dims);
  dimGrid->addWidget(MakeLabel(dims, QStringLiteral("&Length"), L), 0, 0);
  dimGrid->addWidget(L, 0, 1);
  dimGrid->addWidget(PercentRadio, 0, 2);
  dimGrid->addWidget(MakeLabel(dims, QStringLiteral("&Height"), H), 1, 0);
  dimGrid->addWidget(H, 1, 1);
  dimGrid->addWidget(UnitRadio, 1, 2);
  L->setMaximumWidth(60);
  H->setMaximumWidth(60);

  auto* alignBox = new QGroupBox(QStringLiteral("Alignment"), this);
  alignBox->setObjectName(QStringLiteral("align"));
  auto* alignColumn = new QVBoxLayout(alignBox);
  const char* const items[] = {"L&eft", "&Center", "&Right"};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(QString::fromLatin1(items[i]), alignBox);
    // The id is the position in items, and Rule() casts it straight to TRuleAlign, so the order
    // here must match that enum. Button1Click also counts on id 1 being "Center".
    align->addButton(r, i);
    alignColumn->addWidget(r);
  }

  Button1 = MakeButton(this, "Button1", QStringLiteral("&Default"));
  auto* groups = new QHBoxLayout;
  groups->addWidget(dims);
  groups->addWidget(alignBox);
  auto* column = new QVBoxLayout(this);
  column->addLayout(groups);
  auto* defaults = new QHBoxLayout;
  defaults->addWidget(Button1);
  defaults->addStretch();
  column->addLayout(defaults);
  AddOkCancel(*this, *column, OKBtn, CancelBtn);
  OKBtn->setDefault(true);
  SetDialogFrame(*this);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  // Comes last because it writes to widgets made above; without it the boxes would open empty and
  // no radio button would be checked.
  Button1Click();
}

TTag_Hr_Dlg::~TTag_Hr_Dlg() = default;

TRuleOptions TTag_Hr_Dlg::Rule() const {
  TRuleOptions r;
  r.length = BoxText(*L);
  r.height = BoxText(*H);
  r.percent = PercentRadio->isChecked();
  // checkedId() is -1 while no button is checked, and 1, "Center", then stands in. With "Right"
  // checked the id 2 passes through.
  r.align = static_cast<TRuleAlign>(align->checkedId() < 0 ? 1 : align->checkedId());
  return r;
}

void TTag_Hr_Dlg::Button1Click() {
  L->setText(QStringLiteral("100"));
  H->setText(QStringLiteral("2"));
  PercentRadio->setChecked(true);
  align->button(1)->setChecked(true);
}
