#include "platform/ui/finddlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(tr("Fi&nd what:"), this), 0, 0);
  grid->addWidget(findEdit_, 0, 1);
  grid->addWidget(findNextBtn_, 0, 2);
  grid->addWidget(cancelBtn_, withReplace ? 3 : 1, 2);
  findNextBtn_->setDefault(true);
  connect(findNextBtn_, &QPushButton::clicked, this, Guard([this] { ClickFindNext(); }));
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::close);
  connect(findEdit_, &QLineEdit::textChanged, this,
          [this](const QString& t) { findNextBtn_->setEnabled(!t.isEmpty()); });
  findNextBtn_->setEnabled(false);
  SetDialogFrame(*this);
}

TFindDialog::~TFindDialog() = default;

std::string TFindDialog::FindText() const {
  return ToAnsi(findEdit_->text());
}
void TFindDialog::SetFindText(std::string_view text) {
  findEdit_->setText(FromAnsi(text));
}

void TFindDialog::Execute() {
  ModalDriver().ShowModeless(*this);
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
  grid->addWidget(new QLabel(tr("Re&place with:"), this), 1, 0);
  grid->addWidget(replaceEdit_, 1, 1);
  grid->addWidget(replaceBtn_, 1, 2);
  grid->addWidget(replaceAllBtn_, 2, 2);
  connect(replaceBtn_, &QPushButton::clicked, this, Guard([this] { ClickReplace(); }));
  connect(replaceAllBtn_, &QPushButton::clicked, this, Guard([this] { ClickReplaceAll(); }));
}

TReplaceDialog::~TReplaceDialog() = default;

std::string TReplaceDialog::ReplaceText() const {
  return ToAnsi(replaceEdit_->text());
}
void TReplaceDialog::SetReplaceText(std::string_view text) {
  replaceEdit_->setText(FromAnsi(text));
}

void TReplaceDialog::ClickReplace() {
  Fire(OnReplace);
}
void TReplaceDialog::ClickReplaceAll() {
  Fire(OnReplaceAll);
}
