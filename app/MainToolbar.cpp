// The toolbar panel: the speed buttons, the user label and the tag notebook under its tab set,
// whose pages the markup subsystem fills with its buttons.
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

#include "app/Main.h"
#include "app/speedbutton.h"

namespace {

// A speed button appended to Row.
QToolButton* MakeSpeedButton(QWidget* parent, QBoxLayout* row, const char* name, const char* hint) {
  QToolButton* b = MakeSpeedButton(parent, name, hint);
  row->addWidget(b);
  return b;
}

constexpr const char* kTabs[] = {"Basic", "Header", "Font", "Lists", "Links"};

}  // namespace

void TZendrelForm::CreateToolbar() {
  auto* bar = new QHBoxLayout(Panel1);
  bar->setContentsMargins(4, 3, 4, 2);
  bar->setSpacing(8);

  auto* left = new QVBoxLayout;
  left->setSpacing(3);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(0);
  SpeedButton23 = MakeSpeedButton(Panel1, buttons, "SpeedButton23", "Test project");
  CheckLinksBtn = MakeSpeedButton(Panel1, buttons, "CheckLinksBtn", "Check links");
  SpeedButton24 = MakeSpeedButton(Panel1, buttons, "SpeedButton24", "Publish project");
  buttons->addSpacing(6);
  SpeedButton16 = MakeSpeedButton(Panel1, buttons, "SpeedButton16", "Editor");
  EditBtn = MakeSpeedButton(Panel1, buttons, "EditBtn", "HTML Editor");
  TestBtn = MakeSpeedButton(Panel1, buttons, "TestBtn", "Test current page");
  z_page_save = MakeSpeedButton(Panel1, buttons, "z_page_save", "Save current page");
  buttons->addSpacing(6);
  SpeedButton2 = MakeSpeedButton(Panel1, buttons, "SpeedButton2", "Import Page");
  SpeedButton15 = MakeSpeedButton(Panel1, buttons, "SpeedButton15", "New Page");
  SpeedButton11 = MakeSpeedButton(Panel1, buttons, "SpeedButton11", "Remove Page");
  left->addLayout(buttons);

  UserLbl = new QLabel(Panel1);
  UserLbl->setObjectName(QStringLiteral("UserLbl"));
  UserLbl->setFixedSize(118, 15);
  left->addWidget(UserLbl);
  left->addStretch();
  bar->addLayout(left);

  CreateTagNotebook();
}

// The tab set under the notebook: one page per tab, each a row for the tag buttons, which end
// before the row's closing stretch.
void TZendrelForm::CreateTagNotebook() {
  auto* tags = new QVBoxLayout;
  tags->setSpacing(0);
  Notebook1 = new QStackedWidget(Panel1);
  Notebook1->setObjectName(QStringLiteral("Notebook1"));
  TabSet1 = new QTabBar(Panel1);
  TabSet1->setObjectName(QStringLiteral("TabSet1"));
  TabSet1->setShape(QTabBar::RoundedSouth);
  TabSet1->setDrawBase(false);
  TabSet1->setExpanding(false);
  TabSet1->setFocusPolicy(Qt::NoFocus);
  for (const char* name : kTabs) {
    auto* page = new QWidget(Notebook1);
    page->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 0, 2, 0);  // the notebook is as high as its 25-pixel buttons
    row->setSpacing(1);
    row->addStretch();
    Notebook1->addWidget(page);
    TabSet1->addTab(QString::fromLatin1(name));
  }
  tags->addWidget(Notebook1, 1);
  tags->addWidget(TabSet1, 0, Qt::AlignLeft);
  static_cast<QBoxLayout*>(Panel1->layout())->addLayout(tags, 1);
}
