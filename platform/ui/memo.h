#pragma once
// TMemo: the editor pane. A QPlainTextEdit holding one character per byte of Windows-1252
// text, behind the edit-control services the engine uses. Line ends come back as they were
// set: the text's dominant line end is implied, a line end that differs is kept as a property
// of the block that follows it. A line break the user types takes the dominant line end (CR LF
// when the text had none). Every offset is a byte offset; a CR LF counts two.
//
// The text never grows past 65534 bytes: SetText or SetSelText that would pass it raises
// EIntOverflow and leaves the pane as it was, and typing or pasting that would pass it is
// refused with a beep.

#include <QColor>
#include <QPlainTextEdit>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/editcontrol.h"
#include "platform/core/types.h"

enum class TLineEnd : int { None = 0, CRLF = 1, LF = 2, CR = 3 };

class TMemo : public QPlainTextEdit, public IEditControl {
  Q_OBJECT
 public:
  static constexpr int kMaxText = 65534;

  explicit TMemo(QWidget* parent = nullptr);
  ~TMemo() override;

  // IEditControl
  std::string GetText() const override;
  void SetText(std::string_view text) override;
  Word GetTextLen() const override;
  Word GetSelStart() const override;
  Word GetSelLength() const override;
  void SetSelStart(Word pos) override;
  void SetSelLength(Word len) override;
  std::string GetSelText() const override;
  void SetSelText(std::string_view text) override;

  // The first line shown at the top (a wrapped line counts as several).
  int GetFirstVisibleLine() const;
  // Scrolls the view by N lines (negative: up), within the text.
  void LineScroll(int n);
  int LineCount() const;

  bool GetModified() const;
  void SetModified(bool modified);

  // Empties the pane (the caret at the start, the modified mark cleared).
  void Clear();
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();

  QColor FontColor() const;
  void SetFontColor(const QColor& color);

  // False (the default): the selection stays visible when the pane loses the focus.
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool hide);

  // The line end implied for lines that carry none of their own.
  TLineEnd DominantLineEnd() const { return dominant_; }

  // Runs (inside the error guard) after every change of the text.
  std::function<void()> OnChange;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  QMimeData* createMimeDataFromSelection() const override;

 private:
  struct TLineStart {
    int pos;   // document position of the block
    int byte;  // byte offset of the block
    int len;   // characters (= bytes) of its text, line end excluded
  };
  const std::vector<TLineStart>& Lines() const;
  int ByteOf(int pos) const;
  int PosOf(int byte) const;
  int PosOfUniformCrLf(int byte) const;
  int ByteLength() const;
  std::string BytesBetween(int from, int to) const;
  // Whether the text stays within kMaxText when Bytes replace the cursor's selection.
  bool Fits(const QTextCursor& cursor, std::size_t bytes) const;
  // Inserts Bytes at the cursor (replacing its selection) as one undoable step.
  void InsertBytes(QTextCursor& cursor, std::string_view bytes);
  // Typed or pasted text: refused with a beep when it would pass the size limit.
  void InsertTyped(std::string_view bytes);
  void ApplySelectionPalette();

  TLineEnd dominant_ = TLineEnd::CRLF;
  // Some line carries a line end of its own (the offset table is needed).
  bool ownEnds_ = false;
  bool hideSelection_ = false;
  mutable bool linesDirty_ = true;
  mutable std::vector<TLineStart> lines_;
};
