/*
 * Keeps each entry's shown text, its object pointer and, for UTF-8 text beyond ASCII, its original
 * bytes as data of a QListWidget item. Reading, changing or moving an entry by index goes through
 * At, which throws on a bad index. The event overrides fit the callbacks around the base class's
 * own handling. A press records its position, a move far enough from it can start a drag, and the
 * release ends the press. TListBoxDelegate takes row heights and painting from the list's settings
 * or from its callbacks.
 */
#include "platform/ui/listbox.h"

#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

#include "platform/core/errors.h"
#include "platform/ui/ansi.h"
#include "platform/ui/guard.h"

namespace {

// The bytes of an entry shown as UTF-8, kept where its shown text would not give them back.
constexpr int kBytesRole = Qt::UserRole + 1;

// ASCII needs no copy, as it reads the same in UTF-8 and Windows-1252. The bytes C3 A9 do: they
// show as é, which Text would otherwise turn into the single byte E9.
void KeepBytes(QListWidgetItem& it, std::string_view text, bool utf8) {
  if (utf8 && std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; }))
    it.setData(kBytesRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

// One loop shared by every list box, built on first use; while it is empty, BeginDrag runs Qt's
// own drag.
TListBox::TDragLoop& DragLoop() {
  static TListBox::TDragLoop loop;
  return loop;
}

}  // namespace

// Row heights and painting: fixed rows of the item height, or the list's callbacks.
class TListBoxDelegate : public QStyledItemDelegate {
 public:
  explicit TListBoxDelegate(TListBox* list) : QStyledItemDelegate(list), list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Starts as the fixed row height, which stands unless the callback changes it.
    int h = list_->itemHeight_;
    if (list_->ownerDraw_) Fire(list_->OnMeasureItem, index.row(), h);
    return {option.rect.width(), h};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // Owner drawing without a handler falls back to the standard painting, so the rows do not come
    // out blank.
    if (!list_->ownerDraw_ || !list_->OnDrawItem)
      return QStyledItemDelegate::paint(painter, option, index);
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& pal = option.palette;
    // What the handler does to pen, font or clipping must not reach the rows painted after this
    // one with the same painter.
    painter->save();
    painter->setBrush(pal.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    Fire(list_->OnDrawItem, index.row(), *painter, option.rect, selected);
    painter->restore();
  }

 private:
  TListBox* list_;
};

TListBox::TListBox(QWidget* parent, const QString& name) : QListWidget(parent) {
  setObjectName(name);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // With uniform sizes Qt would measure one row and use its height for all, which OnMeasureItem
  // rules out.
  setUniformItemSizes(false);
  setItemDelegate(new TListBoxDelegate(this));
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
}

TListBox::~TListBox() = default;

// --- Entries ------------------------------------------------------------------------------------

QListWidgetItem* TListBox::At(int i) const {
  // The result is null for a negative index as well as for one at or past the count, so one test
  // covers both ends.
  QListWidgetItem* it = item(i);
  if (!it) throw EZenError("List index out of bounds (" + std::to_string(i) + ")");
  return it;
}

int TListBox::Count() const {
  return count();
}

int TListBox::Add(std::string_view text, void* object, bool utf8) {
  auto* it = new QListWidgetItem(FromPageText(text, utf8));
  it->setData(Qt::UserRole, QVariant::fromValue(object));
  KeepBytes(*it, text, utf8);
  addItem(it);
  return count() - 1;
}

int TListBox::AddEntries(std::span<const TEntry> entries, bool utf8) {
  // Entry K of the span lands at first + K. An empty span still gives the count, though no row has
  // that index.
  const int first = count();
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(entries.size()));
  for (const TEntry& e : entries) texts.append(FromPageText(e.text, utf8));
  insertItems(first, texts);
  // The rows are new and laid out later, so nobody needs a change notice for their objects.
  const QSignalBlocker quiet(model());
  int row = first;
  for (const TEntry& e : entries) {
    QListWidgetItem* it = item(row++);
    it->setData(Qt::UserRole, QVariant::fromValue(e.object));
    KeepBytes(*it, e.text, utf8);
  }
  return first;
}

void TListBox::Clear() {
  clear();
}

std::string TListBox::Text(int i) const {
  const QListWidgetItem* it = At(i);
  const QVariant bytes = it->data(kBytesRole);
  return bytes.isValid() ? bytes.toByteArray().toStdString() : ToAnsi(it->text());
}

void TListBox::SetText(int i, std::string_view text) {
  QListWidgetItem* it = At(i);
  it->setText(FromAnsi(text));
  // Text prefers the kept bytes, so those of the old text must go or it would go on giving them.
  it->setData(kBytesRole, QVariant());
}

QString TListBox::DisplayText(int i) const {
  return At(i)->text();
}

void* TListBox::Object(int i) const {
  return At(i)->data(Qt::UserRole).value<void*>();
}

int TListBox::ItemIndex() const {
  QListWidgetItem* it = currentItem();
  // Qt's current item can be unselected, so being current is not enough to count as the selected
  // entry.
  return it && it->isSelected() ? row(it) : -1;
}

void TListBox::SetItemIndex(int i) {
  if (i < 0 || i >= count()) {
    setCurrentItem(nullptr);
    clearSelection();
    return;
  }
  setCurrentRow(i);
}

void TListBox::Move(int from, int to) {
  // Both indexes are checked before anything is taken out, so a bad one throws with the list
  // unchanged. To is the index after the removal: moving 1 to 3 in A B C D E gives A C D B E.
  At(from);
  At(to);
  QListWidgetItem* it = takeItem(from);
  insertItem(to, it);
}

int TListBox::ItemAtPos(QPoint point, bool existing) const {
  if (QListWidgetItem* it = itemAt(point)) return row(it);
  if (existing) return -1;
  // An empty list has no last row to measure, so every point gives 0, its count.
  if (count() == 0) return 0;
  const QRect last = visualItemRect(item(count() - 1));
  return point.y() >= last.bottom() ? count() : -1;
}

void TListBox::SetItemHeight(int h) {
  itemHeight_ = h;
  // Qt keeps the rows where it laid them out, so a new height needs a fresh layout.
  doItemsLayout();
}

void TListBox::SetOwnerDrawVariable(bool on) {
  ownerDraw_ = on;
  doItemsLayout();
}

// --- Mouse and keys -----------------------------------------------------------------------------

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
  // Only commands that could take the entry out of the selection are swapped; the others, such as
  // NoUpdate, pass as Qt chose them.
  const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
  if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
  return flags;
}

void TListBox::mousePressEvent(QMouseEvent* e) {
  // The callbacks follow in a fixed order: OnClick (left button on an entry only), OnMouseDown,
  // then OnMouseUp in automatic drag mode.
  QListWidget::mousePressEvent(e);
  pressed_ = true;
  pressPos_ = e->position().toPoint();
  if (e->button() == Qt::LeftButton && itemAt(pressPos_)) Fire(OnClick);
  Fire(OnMouseDown, e->button(), e->modifiers(), pressPos_);
  // A list in automatic drag mode reports the release as soon as the press has been handled.
  if (autoDrag_) Fire(OnMouseUp, e->button(), e->modifiers(), pressPos_);
}

void TListBox::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (autoDrag_ && pressed_ && (e->buttons() & Qt::LeftButton) &&
      (p - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
    // Cleared first, so that later moves with the button still down do not start another drag.
    pressed_ = false;
    BeginDrag();
    return;
  }
  // In automatic drag mode the base class gets no moves, so a held button does not carry the
  // selection along.
  if (!autoDrag_) QListWidget::mouseMoveEvent(e);
}

void TListBox::mouseReleaseEvent(QMouseEvent* e) {
  QListWidget::mouseReleaseEvent(e);
  // Automatic drag mode has reported the release from mousePressEvent already. A release whose
  // press did not come here reports nothing.
  const bool wasPressed = pressed_;
  pressed_ = false;
  if (wasPressed && !autoDrag_)
    Fire(OnMouseUp, e->button(), e->modifiers(), e->position().toPoint());
}

namespace {

// Tab and Shift+Tab belong to the window's focus order, not to the list's key handlers: the
// release of the Tab (or of its Shift) that brought the focus here must not send it on.
bool IsFocusKey(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TListBox::keyPressEvent(QKeyEvent* e) {
  if (IsFocusKey(e)) return QListWidget::keyPressEvent(e);
  int key = e->key();
  Fire(OnKeyDown, key, e->modifiers());
  // Only 0 has a meaning: another changed value has no effect, as the base class gets the original
  // event.
  if (key == 0) {
    e->accept();
    return;
  }
  // Read after OnKeyDown, so a selection moved by the handler itself does not count as moved by
  // the key.
  const int before = ItemIndex();
  QListWidget::keyPressEvent(e);
  if (ItemIndex() == before) return;
  Fire(OnClick);
  Fire(OnKeySelect);
}

bool TListBox::MovesThroughEntries(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    default:
      return false;
  }
}

void TListBox::keyReleaseEvent(QKeyEvent* e) {
  if (IsFocusKey(e)) return QListWidget::keyReleaseEvent(e);
  int key = e->key();
  Fire(OnKeyUp, key, e->modifiers());
  if (key != 0) QListWidget::keyReleaseEvent(e);
}

// --- Dragging -----------------------------------------------------------------------------------

void TListBox::SetDragLoop(TDragLoop loop) {
  DragLoop() = std::move(loop);
}

void TListBox::BeginDrag() {
  if (DragLoop()) {
    Guarded([&] { DragLoop()(*this); });
    return;
  }
  auto* drag = new QDrag(this);
  auto* mime = new QMimeData;
  // Qt starts no drag without mime data, so an empty payload is enough; the receiver works from
  // the event's source, this list. Qt takes over both objects, and exec returns when the drag has
  // ended.
  mime->setData(QStringLiteral("application/x-zendrel-listbox"), QByteArray());
  drag->setMimeData(mime);
  drag->exec(Qt::MoveAction);
}

bool TListBox::DragOverAt(QObject* source, QPoint point) {
  bool accept = false;
  Fire(OnDragOver, source, point, accept);
  return accept;
}

void TListBox::DropAt(QObject* source, QPoint point) {
  Fire(OnDragDrop, source, point);
}

void TListBox::dragEnterEvent(QDragEnterEvent* e) {
  if (DragOverAt(e->source(), e->position().toPoint()))
    e->acceptProposedAction();
  else
    e->ignore();
}

void TListBox::dragMoveEvent(QDragMoveEvent* e) {
  if (DragOverAt(e->source(), e->position().toPoint()))
    e->acceptProposedAction();
  else
    e->ignore();
}

void TListBox::dropEvent(QDropEvent* e) {
  e->acceptProposedAction();
  DropAt(e->source(), e->position().toPoint());
}

bool TListBox::viewportEvent(QEvent* e) {
  if (e->type() != QEvent::ToolTip || hintTextLeft_ < 0) return QListWidget::viewportEvent(e);
  const auto* help = static_cast<QHelpEvent*>(e);
  const QListWidgetItem* it = itemAt(help->pos());
  const QString text = it ? it->text() : QString();
  // With TextLeft 20 and a row 100 wide, a text 90 wide reaches 110 and gets the hint; one 80 wide
  // reaches 100 and does not.
  if (it && hintTextLeft_ + fontMetrics().horizontalAdvance(text) > visualItemRect(it).width())
    QToolTip::showText(help->globalPos(), text, viewport(), visualItemRect(it));
  else
    QToolTip::hideText();
  return true;
}
