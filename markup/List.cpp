/*
 * Edits a list of text lines held in ListBox1 itself, with no second copy to keep in step. The
 * buttons, the arrows and Ctrl+Up or Ctrl+Down all end in the same few handlers, which work on the
 * selected row. Entries() hands the lines out when the dialog is done. Since nothing here empties
 * the list on a show, a dialog object that is used again still has its old entries.
 */
#include "markup/List.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "markup/dlgparts.h"
#include "platform/ui/frame.h"
#include "platform/ui/listbox.h"

namespace {

// Sets the height of the list box and also the scrolling in AddBtnClick, so the two stay in step.
constexpr int kShownEntries = 7;

QToolButton* MakeArrow(QWidget* parent, const char* name, Qt::ArrowType arrow, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setArrowType(arrow);
  b->setToolTip(QString::fromLatin1(hint));
  // Without focus of their own, the arrows leave the keyboard where it was when clicked;
  // auto-repeat lets a held arrow carry an entry over several rows.
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoRepeat(true);
  return b;
}

}  // namespace

TListDlg::TListDlg(QWidget* parent)
    : QDialog(parent),
      ListBox1(new TListBox(this, QStringLiteral("ListBox1"))),
      Edit1(MakeTextBox(this, "Edit1")),
      AddBtn(MakeButton(this, "AddBtn", QStringLiteral("&Add"))),
      DelBtn(MakeButton(this, "DelBtn", QStringLiteral("&Delete"))),
      ClearBtn(MakeButton(this, "ClearBtn", QStringLiteral("C&lear"))),
      SpinUp(MakeArrow(this, "SpinUp", Qt::UpArrow, "Move the entry up (Ctrl+Up)")),
      SpinDown(MakeArrow(this, "SpinDown", Qt::DownArrow, "Move the entry down (Ctrl+Down)")) {
  setObjectName(QStringLiteral("ListDlg"));
  setWindowTitle(QStringLiteral("List Editor"));
  ListBox1->setMinimumWidth(260);
  // Seven rows plus the frame at top and bottom: with rows of 16 pixels and a frame of 1, 7 * 16 +
  // 2 = 114.
  ListBox1->setFixedHeight(kShownEntries * ListBox1->ItemHeight() + 2 * ListBox1->frameWidth());
  auto* spin = new QVBoxLayout;
  spin->setSpacing(0);
  spin->addStretch();
  spin->addWidget(SpinUp);
  spin->addWidget(SpinDown);
  spin->addStretch();
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(AddBtn);
  buttons->addWidget(DelBtn);
  buttons->addWidget(ClearBtn);
  buttons->addStretch();
  auto* grid = new QGridLayout;
  grid->addWidget(ListBox1, 0, 0);
  grid->addLayout(spin, 0, 1);
  grid->addLayout(buttons, 0, 2, 3, 1);
  grid->addWidget(MakeLabel(this, QStringLiteral("&Text"), Edit1), 1, 0);
  grid->addWidget(Edit1, 2, 0);
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  AddOkCancel(*this, *column, OKBtn, CancelBtn);
  // Enter adds an entry, so the buttons that end the dialog take access keys of their own.
  OKBtn->setText(QStringLiteral("&OK"));
  CancelBtn->setText(QStringLiteral("&Cancel"));
  // The Help button has no member, so it is looked up by object name, which works only after
  // AddOkCancel has run.
  findChild<QPushButton*>(QStringLiteral("HelpBtn"))->setText(QStringLiteral("&Help"));
  AddBtn->setDefault(true);
  SetDialogFrame(*this);
  setTabOrder(Edit1, AddBtn);
  connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
  connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
  connect(ClearBtn, &QPushButton::clicked, this, [this] { ClearBtnClick(); });
  connect(SpinUp, &QToolButton::clicked, this, [this] { SpinButton1UpClick(); });
  connect(SpinDown, &QToolButton::clicked, this, [this] { SpinButton1DownClick(); });
  ListBox1->OnKeyDown = [this](int& key, Qt::KeyboardModifiers mods) {
    // An arrow key without Ctrl returns here with key unchanged, so it keeps its usual use of
    // moving the selection.
    if (!(mods & Qt::ControlModifier) || (key != Qt::Key_Up && key != Qt::Key_Down)) return;
    key == Qt::Key_Up ? SpinButton1UpClick() : SpinButton1DownClick();
    // key is a reference; clearing it leaves the caller no arrow key to act on after the entry has
    // moved.
    key = 0;
  };
}

TListDlg::~TListDlg() = default;

// The strings are copies, so a caller may rewrite them, as InsertListCommand does, without
// changing the list shown.
std::vector<std::string> TListDlg::Entries() const {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(ListBox1->Count()));
  for (int i = 0; i < ListBox1->Count(); ++i) out.push_back(ListBox1->Text(i));
  return out;
}

void TListDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TListDlg::FormShow() {
  Edit1->setFocus(Qt::OtherFocusReason);
}

void TListDlg::AddBtnClick() {
  ListBox1->Add(BoxText(*Edit1));
  Edit1->clear();
  Edit1->setFocus(Qt::OtherFocusReason);
  const int n = ListBox1->Count();
  // With 10 entries, row 3 goes to the top and rows 3 to 9 show; with fewer than seven they all
  // fit and no scrolling is needed.
  if (n >= kShownEntries)
    ListBox1->scrollToItem(ListBox1->item(n - kShownEntries), QAbstractItemView::PositionAtTop);
}

void TListDlg::DelBtnClick() {
  const int i = ListBox1->ItemIndex();
  if (i < 0) return;
  // takeItem only detaches the item and passes ownership to the caller, so it must be deleted
  // here.
  delete ListBox1->takeItem(i);
  // Of five entries, deleting row 1 selects the new row 1, while deleting row 4 selects row 3, the
  // new last one. An emptied list has nothing to select.
  if (ListBox1->Count() > 0) ListBox1->SetItemIndex(std::min(i, ListBox1->Count() - 1));
}

void TListDlg::ClearBtnClick() {
  ListBox1->Clear();
  Edit1->setFocus(Qt::OtherFocusReason);
}

void TListDlg::SpinButton1UpClick() {
  const int i = ListBox1->ItemIndex();
  // Covers both no selection (below 0) and the first entry, which has no row above it.
  if (i <= 0) return;
  ListBox1->Move(i, i - 1);
  ListBox1->SetItemIndex(i - 1);
}

void TListDlg::SpinButton1DownClick() {
  const int i = ListBox1->ItemIndex();
  if (i < 0 || i + 1 >= ListBox1->Count()) return;
  ListBox1->Move(i, i + 1);
  // The selection is set by row number, so it has to follow the entry to its new row; a repeated
  // click then moves the same entry again.
  ListBox1->SetItemIndex(i + 1);
}
