/*
 * Edits the user records that Global holds, one at a time: the controls show the record whose
 * number Project->User() gives. Each show fills the chooser and loads that record; picking another
 * user stores the edits in memory, moves the project to the new user and loads his record; OK
 * stores the shown record and has Global save. ShowUser and StoreUser both find their record
 * through the project's user number, so it may change only after a store and before the next show.
 */
#include "options/Userdlg.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <utility>

#include "app/Global.h"
#include "model/pro.h"
#include "platform/core/dospath.h"
#include "platform/core/msgbox.h"
#include "platform/ui/ansi.h"
#include "platform/ui/frame.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpkey.h"
#include "resources/countries.h"

namespace {

using TEditField = std::pair<QLineEdit*, ShortString TUserRecord::*>;

// The edits with the record field each one shows.
std::array<TEditField, 8> EditFields(const TUserInfo& d) {
  // ShowUser and StoreUser both run over this table, so a field added here, with the array size
  // raised, is loaded and stored alike. Country is absent because it is a combo box and both
  // methods treat it apart.
  return {{{d.First, &TUserRecord::First},
           {d.Mi, &TUserRecord::Mi},
           {d.Last, &TUserRecord::Last},
           {d.State, &TUserRecord::State},
           {d.City, &TUserRecord::City},
           {d.Occupation, &TUserRecord::Occupation},
           {d.Interest, &TUserRecord::Interest},
           {d.Email, &TUserRecord::Email}}};
}

QLineEdit* MakeEdit(const char* name) {
  auto* e = new QLineEdit;
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(static_cast<int>(ShortString::kMax));
  return e;
}

// A caption in front of its control; the three the records are known by are navy blue.
QLabel* Caption(const char* text, QWidget* buddy, bool navy = false) {
  auto* l = new QLabel(QString::fromLatin1(text));
  // The buddy gets the focus when the letter marked "&" in the caption is pressed with Alt.
  l->setBuddy(buddy);
  if (navy) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    l->setPalette(p);
  }
  return l;
}

}  // namespace

// The controls are made without a parent; the layout set on the dialog adopts them, so Qt deletes
// them with it.
TUserInfo::TUserInfo(QWidget* parent)
    : QDialog(parent),
      UserID(new QComboBox),
      First(MakeEdit("First")),
      Mi(MakeEdit("Mi")),
      Last(MakeEdit("Last")),
      State(MakeEdit("State")),
      City(MakeEdit("City")),
      Country(new QComboBox),
      Occupation(MakeEdit("Occupation")),
      Interest(MakeEdit("Interest")),
      Email(MakeEdit("Email")),
      OKBtn(new QPushButton(QStringLiteral("OK"))),
      CancelBtn(new QPushButton(QStringLiteral("Cancel"))),
      HelpBtn(new QPushButton(QStringLiteral("&Help"))) {
  setObjectName(QStringLiteral("UserInfo"));
  setWindowTitle(QStringLiteral("User Info"));
  UserID->setObjectName(QStringLiteral("UserID"));
  Country->setObjectName(QStringLiteral("Country"));
  for (const std::string& c : CountryList()) Country->addItem(FromAnsi(c));
  Country->setMaxVisibleItems(16);
  // Sized by a fixed count of characters, not by the entries: filling the chooser at each show
  // then leaves the dialog's size alone.
  for (QComboBox* box : {UserID, Country}) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(30);
  }
  Mi->setFixedWidth(40);
  First->setMinimumWidth(220);

  auto* grid = new QGridLayout;
  int row = 0;
  // Puts the caption in column 0 and stretches the control over columns 1 to 3, since the first
  // name's row needs four columns for its two captions and two edits.
  const auto add = [&](QLabel* caption, QWidget* control) {
    grid->addWidget(caption, row, 0);
    grid->addWidget(control, row++, 1, 1, 3);
  };
  add(Caption("&User", UserID), UserID);
  grid->addWidget(Caption("&First Name", First, true), row, 0);
  grid->addWidget(First, row, 1);
  grid->addWidget(Caption("M&I", Mi), row, 2);
  // Only the last of the four widgets moves on to the next row.
  grid->addWidget(Mi, row++, 3);
  add(Caption("&Last Name", Last, true), Last);
  add(Caption("&State/Province", State), State);
  add(Caption("Ci&ty", City), City);
  add(Caption("C&ountry", Country, true), Country);
  add(Caption("Occu&pation", Occupation), Occupation);
  add(Caption("I&nterest", Interest), Interest);
  add(Caption("&Email address", Email), Email);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addLayout(buttons);
  OKBtn->setDefault(true);
  QWidget* order[] = {UserID,     First,    Mi,    Last,  State,     City,   Country,
                      Occupation, Interest, Email, OKBtn, CancelBtn, HelpBtn};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // The activated signal comes only from a choice by the user. With currentIndexChanged, filling
  // the chooser in FormShow would run UserIDChange and store the edits over a record before it was
  // ever shown.
  connect(UserID, &QComboBox::activated, this, Guard([this](int i) { UserIDChange(i); }));
  connect(OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, Guard([this] { HelpBtnClick(); }));
  SetDialogFrame(*this);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  // The size is fixed now, before the window exists: it is created with its size limits.
  ensurePolished();
  layout()->activate();
}

TUserInfo::~TUserInfo() = default;

void TUserInfo::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  CentreOnScreen(*this);
  Guarded([this] { FormShow(); });
}

void TUserInfo::FormShow() {
  // The dialog may be shown more than once; without clearing, the four entries would be added
  // again.
  UserID->clear();
  for (int n = 1; n <= 4; ++n) {
    const TUserRecord& u = Global->UserRec(n);
    UserID->addItem(
        FromAnsi(u.Last.empty() ? "User" + IntToStr(n).str() : Global->UserName(n).str()));
  }
  // Users count from 1 and entries from 0: user 3 is entry 2. UserIDChange adds the 1 back.
  UserID->setCurrentIndex(Project->User() - 1);
  ShowUser();
  UserID->setFocus(Qt::OtherFocusReason);
}

void TUserInfo::ShowUser() {
  const TUserRecord& u = Global->UserRec(Project->User());
  // Stays -1 when the record has no country or one that is not in the list; setting index -1 then
  // clears the selection left by the user shown before.
  int found = -1;
  for (int i = 0; i < Country->count() && found < 0 && !u.Country.empty(); ++i)
    if (SameTextAZ(ToAnsi(Country->itemText(i)), u.Country.view())) found = i;
  Country->setCurrentIndex(found);
  for (const auto& [edit, field] : EditFields(*this)) edit->setText(FromAnsi((u.*field).view()));
}

// A stored country that is not in the list shows no selection and is kept as it was.
void TUserInfo::StoreUser() {
  // A reference into Global's records, so the edits change them in memory at once; the settings
  // file changes only with SaveUsers.
  TUserRecord& u = Global->UserRec(Project->User());
  if (Country->currentIndex() >= 0) u.Country = ToAnsi(Country->currentText());
  for (const auto& [edit, field] : EditFields(*this)) u.*field = ToAnsi(edit->text());
}

void TUserInfo::UserIDChange(int index) {
  // The store must come first, while the project still names the user whose details are in the
  // edits. With user 1 shown and entry 2 picked, the edits go to record 1, the project moves to
  // user 3 and record 3 is shown.
  StoreUser();
  Project->SetUser(static_cast<SmallInt>(index + 1));
  ShowUser();
}

void TUserInfo::OKBtnClick() {
  // The shown record's edits reach Global only here, so this precedes the save. When the save
  // fails, the message appears and the dialog still closes with OK.
  StoreUser();
  if (!Global->SaveUsers())
    MessageBox(
        TMsgKind::Plain, TMsgButtons::Ok,
        "Could not save the users in the settings file:\r\n" + Global->IniFile->FileName().str());
  accept();
}

// The dialog's own topic, the one F1 opens too.
void TUserInfo::HelpBtnClick() {
  ShowHelpFor(this);
}
