#pragma once
// TListBox: a list box whose entries each carry a text (Windows-1252 bytes) and an object
// pointer that the list does not own. Events are plain callbacks, each run inside the error
// guard. Rows can be owner-drawn with variable heights; in automatic drag mode a press and a
// move with the button held starts a drag whose source is the list box itself.

#include <QListWidget>
#include <QPoint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

class TListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TListBox(QWidget* parent = nullptr, const QString& name = {});
  ~TListBox() override;

  int Count() const;
  // Appends an entry; gives its index. With Utf8 the text is a UTF-8 page's bytes: it is shown
  // as UTF-8, and Text gives back the same bytes.
  int Add(std::string_view text, void* object = nullptr, bool utf8 = false);
  struct TEntry {
    std::string_view text;
    void* object = nullptr;
  };
  // Appends the entries in order with one insertion, far cheaper than an Add each; gives the
  // index of the first. Nothing is inserted when converting the texts fails.
  int AddEntries(std::span<const TEntry> entries, bool utf8 = false);
  void Clear();
  std::string Text(int i) const;
  void SetText(int i, std::string_view text);
  // The entry's text as shown.
  QString DisplayText(int i) const;
  void* Object(int i) const;
  template <class T>
  T* ObjectAs(int i) const {
    return static_cast<T*>(Object(i));
  }
  // The selected entry; -1 when none.
  int ItemIndex() const;
  void SetItemIndex(int i);
  // Takes the entry at From out and puts it at To; the entries between shift by one.
  void Move(int from, int to);
  // The entry under Point (viewport coordinates); -1 when none. With Existing false, a point
  // below the last entry gives Count.
  int ItemAtPos(QPoint point, bool existing) const;

  QString Name() const { return objectName(); }
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int h);
  // Owner-drawn rows of variable height: OnMeasureItem and OnDrawItem do the work.
  void SetOwnerDrawVariable(bool on);
  bool OwnerDrawVariable() const { return ownerDraw_; }
  // An entry whose text does not fit, drawn from TextLeft pixels into its row, shows its whole
  // text as the hint of the pointer over it. -1 (the default) shows none.
  void SetEntryHints(int textLeft) { hintTextLeft_ = textLeft; }
  void SetAutomaticDrag(bool on) { autoDrag_ = on; }
  bool AutomaticDrag() const { return autoDrag_; }

  // Events.
  std::function<void(int index, int& height)> OnMeasureItem;
  // The painter's brush is the selection colour for the selected row, the window colour
  // otherwise; its pen is the matching text colour.
  std::function<void(int index, QPainter& canvas, const QRect& rect, bool selected)> OnDrawItem;
  // A click on an entry, and every change of the selection by keys.
  std::function<void()> OnClick;
  // Runs after the list has selected the entry under the pointer.
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)> OnMouseDown;
  // In automatic drag mode this runs as soon as the press has been handled.
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)> OnMouseUp;
  // Runs before the list acts on the key; setting Key to 0 swallows it.
  std::function<void(int& key, Qt::KeyboardModifiers)> OnKeyDown;
  // Runs after the list has acted on a key that moved its selection, after OnClick.
  std::function<void()> OnKeySelect;
  std::function<void(int& key, Qt::KeyboardModifiers)> OnKeyUp;
  // Without a handler every drop is refused.
  std::function<void(QObject* source, QPoint point, bool& accept)> OnDragOver;
  std::function<void(QObject* source, QPoint point)> OnDragDrop;

  // What a drag over and a drop at Point (viewport coordinates) do; the drag events call them.
  bool DragOverAt(QObject* source, QPoint point);
  void DropAt(QObject* source, QPoint point);

  // The loop that carries a started drag to its end. The default runs the platform's drag;
  // tests replace it to play the user's moves. Null restores the default.
  using TDragLoop = std::function<void(TListBox& source)>;
  static void SetDragLoop(TDragLoop loop);

  // Whether Key is one the list moves through its entries with: the arrows, Home, End, Page Up
  // and Page Down.
  static bool MovesThroughEntries(int key);

 protected:
  // A list holding entries always has one selected: Ctrl with a click or the space bar selects
  // the entry again instead of deselecting it.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool viewportEvent(QEvent* e) override;

 private:
  void BeginDrag();
  QListWidgetItem* At(int i) const;

  int itemHeight_ = 15;
  int hintTextLeft_ = -1;
  bool ownerDraw_ = false;
  bool autoDrag_ = false;
  bool pressed_ = false;
  QPoint pressPos_;
  friend class TListBoxDelegate;
};
