#include "platform/ui/finddlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "platform/ui/ansi.h"
#include "platform/ui/frame.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"

TFindDialog::TFindDialog(QWidget* parent) : TFindDialog(parent, false) {}

TFindDialog::TFindDialog(QWidget* parent, bool withReplace)
    : QDialog(parent),
      findEdit_(new QLineEdit(this)),
      findNextBtn_(new QPushButton(tr("&Find Next"), this)),
      cancelBtn_(new QPushButton(tr("Cancel"), this)) {
  setObjectName(withReplace ? QStringLiteral("ReplaceDialog") : QStringLiteral("FindDialog"));
  setWindowTitle(withReplace ? tr("Replace") : tr("Find"));
  setModal(false);
  findEdit_->setMaxLength(255);  // the search works on short strings
  auto* grid = new QGridLayout(this);
  auto* findLabel = new QLabel(tr("Fi&nd what:"), this);
  findLabel->setBuddy(findEdit_);
  grid->addWidget(findLabel, 0, 0);
  grid->addWidget(findEdit_, 0, 1);
  grid->addWidget(findNextBtn_, 0, 2);
  grid->addWidget(cancelBtn_, withReplace ? 3 : 1, 2);
  findNextBtn_->setDefault(true);
  connect(findNextBtn_, &QPushButton::clicked, this, Guard([this] { ClickFindNext(); }));
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::close);
  connect(findEdit_, &QLineEdit::textChanged, this, [this] { EnableButtons(); });
  findNextBtn_->setEnabled(false);
  SetDialogFrame(*this);
}

void TFindDialog::EnableButtons() {
  findNextBtn_->setEnabled(!findEdit_->text().isEmpty());
}

TFindDialog::~TFindDialog() = default;

std::string TFindDialog::FindText(bool utf8) const {
  return ToPageText(findEdit_->text(), utf8);
}
void TFindDialog::SetFindText(std::string_view text, bool utf8) {
  findEdit_->setText(FromPageText(text, utf8));
}

void TFindDialog::Execute() {
  ModalDriver().ShowModeless(*this);
}

void TFindDialog::KeepClearOf(const QRect& area) {
  if (!isVisible()) return;
  const QRect frame = frameGeometry();
  if (!frame.intersects(area)) return;
  constexpr int kGap = 8;
  const QScreen* on = screen();
  const QRect room = on ? on->availableGeometry() : QRect(frame.topLeft(), QSize(1 << 14, 1 << 14));
  int y = area.bottom() + 1 + kGap;
  if (y + frame.height() > room.bottom() + 1) y = area.top() - kGap - frame.height();
  y = std::clamp(y, room.top(), std::max(room.top(), room.bottom() + 1 - frame.height()));
  move(frame.x(), y);
}

void TFindDialog::ClickFindNext() {
  Fire(OnFind);
}

TReplaceDialog::TReplaceDialog(QWidget* parent)
    : TFindDialog(parent, true),
      replaceEdit_(new QLineEdit(this)),
      replaceBtn_(new QPushButton(tr("&Replace"), this)),
      replaceAllBtn_(new QPushButton(tr("Replace &All"), this)) {
  auto* grid = static_cast<QGridLayout*>(layout());
  auto* replaceLabel = new QLabel(tr("Re&place with:"), this);
  replaceLabel->setBuddy(replaceEdit_);
  grid->addWidget(replaceLabel, 1, 0);
  grid->addWidget(replaceEdit_, 1, 1);
  grid->addWidget(replaceBtn_, 1, 2);
  grid->addWidget(replaceAllBtn_, 2, 2);
  replaceEdit_->setMaxLength(255);
  setTabOrder(findEdit_, replaceEdit_);
  setTabOrder(replaceEdit_, findNextBtn_);
  setTabOrder(findNextBtn_, replaceBtn_);
  setTabOrder(replaceBtn_, replaceAllBtn_);
  setTabOrder(replaceAllBtn_, cancelBtn_);
  EnableButtons();
  connect(replaceBtn_, &QPushButton::clicked, this, Guard([this] { ClickReplace(); }));
  connect(replaceAllBtn_, &QPushButton::clicked, this, Guard([this] { ClickReplaceAll(); }));
}

TReplaceDialog::~TReplaceDialog() = default;

void TReplaceDialog::EnableButtons() {
  TFindDialog::EnableButtons();
  replaceBtn_->setEnabled(findNextBtn_->isEnabled());
  replaceAllBtn_->setEnabled(findNextBtn_->isEnabled());
}

std::string TReplaceDialog::ReplaceText(bool utf8) const {
  return ToPageText(replaceEdit_->text(), utf8);
}
void TReplaceDialog::SetReplaceText(std::string_view text, bool utf8) {
  replaceEdit_->setText(FromPageText(text, utf8));
}

void TReplaceDialog::ClickReplace() {
  Fire(OnReplace);
}
void TReplaceDialog::ClickReplaceAll() {
  Fire(OnReplaceAll);
}
