#include "platform/ui/header.h"

#include <QStandardItemModel>

#include "platform/ui/ansi.h"
#include "platform/ui/guard.h"

THeader::THeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), model_(new QStandardItemModel(0, 0, this)) {
  setModel(model_);
  setSectionsClickable(false);
  setSectionResizeMode(QHeaderView::Interactive);
  setStretchLastSection(false);
  setMinimumSectionSize(0);
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(this, &QHeaderView::sectionResized, this, [this](int section, int, int width) {
    if (!settingWidth_) Fire(OnSized, section, width);
  });
}

THeader::~THeader() = default;

int THeader::AddSection(std::string_view text, int width) {
  const int i = model_->columnCount();
  model_->insertColumn(i);
  SetSectionText(i, text);
  SetSectionWidth(i, width);
  return i;
}

int THeader::SectionCount() const {
  return model_->columnCount();
}

std::string THeader::SectionText(int i) const {
  const QVariant bytes = model_->headerData(i, Qt::Horizontal, Qt::UserRole);
  if (bytes.isValid()) return bytes.toByteArray().toStdString();
  return ToAnsi(model_->headerData(i, Qt::Horizontal).toString());
}

void THeader::SetSectionText(int i, std::string_view text, bool utf8) {
  model_->setHeaderData(i, Qt::Horizontal, FromPageText(text, utf8));
  model_->setHeaderData(
      i, Qt::Horizontal,
      utf8 ? QVariant(QByteArray(text.data(), static_cast<qsizetype>(text.size()))) : QVariant(),
      Qt::UserRole);
}

int THeader::SectionWidth(int i) const {
  return sectionSize(i);
}

void THeader::SetSectionWidth(int i, int width) {
  settingWidth_ = true;
  resizeSection(i, width);
  settingWidth_ = false;
}
