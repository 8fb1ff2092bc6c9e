#pragma once
// TMemo: the editor pane. A QPlainTextEdit showing a page's bytes, behind the edit-control
// services the engine uses. A page that declares UTF-8 (or starts with its byte order mark) is
// shown and typed as UTF-8; a byte that is no part of a valid UTF-8 sequence is shown as its
// Windows-1252 character, marked so that it is written back as the same byte. Every other page
// holds one Windows-1252 character per byte. Line ends come back as they were set: the text's
// dominant line end is implied, a line end that differs is kept as a property of the block
// that follows it. A line break the user types takes the dominant line end (CR LF when the
// text had none). Every offset is a byte offset; a CR LF counts two, a UTF-8 character as many
// as its bytes.
//
// Each page shown with ShowText keeps its own text and undo history for as long as the pane is
// not told to forget it; SetText shows a text of no page with a fresh history. Each SetSelText
// is one undo step; typing is one step per word (with the blanks after it), a line break one of
// its own. Tags, comments, entities and declarations are coloured from the palette.
//
// The text never grows past 65534 bytes: SetText or SetSelText that would pass it raises
// EIntOverflow and leaves the pane as it was, and typing or pasting that would pass it is
// refused with a beep.

#include <QColor>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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

  // Shows Text as the text of the page Key (not 0). Each key keeps a document of its own, so
  // its undo history lasts from one showing to the next: a Text that differs from what the
  // key's document holds replaces the lines that differ as one undoable step. A key shown for
  // the first time, or a Text whose character set differs, starts a fresh history. The caret
  // goes to the start and the modified mark is cleared, as with SetText.
  void ShowText(std::uint64_t key, std::string_view text);
  // Forgets the text of Key / of every key; when the pane showed it, it shows an empty text.
  void ForgetText(std::uint64_t key);
  void ForgetAllTexts();
  // The key of the text shown; 0 for a text set by SetText.
  std::uint64_t ShownKey() const { return key_; }

  // Whether the text set last is shown as UTF-8.
  bool IsUtf8() const { return utf8_; }
  // Page text of the pane's character set as characters, and back.
  QString Decode(std::string_view bytes) const;
  std::string Encode(const QString& text) const;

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

 signals:
  // An edit of the text shown (typing, a command, an undo) set the modified mark.
  void Edited();

 protected:
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  QMimeData* createMimeDataFromSelection() const override;

 private:
  // A document of the pane and what tells its bytes: the line end implied and the marks.
  struct TText {
    QTextDocument* doc = nullptr;
    TLineEnd dominant = TLineEnd::CRLF;
    bool utf8 = false;
    bool hasRaw = false;
    bool ownEnds = false;
  };
  // Makes the document of Key current (made empty when new); the text left keeps what tells
  // its bytes. The document of a page left with nothing to undo or redo is dropped: showing its
  // page again starts afresh anyway.
  void SwitchTo(std::uint64_t key);
  QTextDocument* MakeDocument();
  // Sets the current document's text with a fresh history.
  void SetDocumentText(std::string_view text);
  // Replaces the lines in which the current text and Text differ, as one undoable step.
  void ReplaceChangedLines(std::string_view text);

  struct TLineStart {
    int pos;    // document position of the block
    int byte;   // byte offset of the block
    int len;    // characters of its text, line end excluded
    int bytes;  // bytes of its text, line end excluded
  };
  // Whether offsets need the table of lines: some line end of its own, or UTF-8 text.
  bool Tabled() const { return ownEnds_ || utf8_; }
  // Bytes of the first Chars characters of block B, and the characters that fill at most
  // Bytes of it.
  int BlockBytesBefore(const QTextBlock& b, int chars) const;
  int BlockCharsWithin(const QTextBlock& b, int bytes) const;
  void AppendBlockBytes(std::string& out, const QTextBlock& b, int from, int to) const;
  // Inserts a run of bytes without line ends at the cursor.
  void InsertRun(QTextCursor& cursor, std::string_view run);
  // Marks the characters [From, To) of the document as bytes outside UTF-8.
  void MarkRaw(int from, int to);
  const std::vector<TLineStart>& Lines() const;
  int ByteOf(int pos) const;
  int PosOf(int byte) const;
  int PosOfUniformCrLf(int byte) const;
  int ByteLength() const;
  std::string BytesBetween(int from, int to) const;
  // Whether the text stays within kMaxText when Bytes replace the cursor's selection.
  bool Fits(const QTextCursor& cursor, std::size_t bytes) const;
  // Inserts Bytes at the cursor (replacing its selection) as one undoable step, or as part of
  // the step before with Join.
  void InsertBytes(QTextCursor& cursor, std::string_view bytes, bool join = false);
  // How a typed text joins the undo steps: a pasted text or a line break is a step of its own;
  // typed characters join the step of the characters typed just before, unless a word begins.
  enum class TTyped { Alone, Chars };
  // Typed or pasted text: refused with a beep when it would pass the size limit. Chars is the
  // typed text as characters, for the joining of steps.
  void InsertTyped(std::string_view bytes, TTyped kind = TTyped::Alone, const QString& chars = {});
  // Whether typed Chars join the step of the characters typed before, at the caret.
  bool JoinsTyping(const QTextCursor& cursor, const QString& chars) const;
  void ApplySelectionPalette();

  // Sets a flag while it lives; the flag then gets its value back.
  class TFlag {
   public:
    explicit TFlag(bool& flag) : flag_(flag), was_(flag) { flag = true; }
    ~TFlag() { flag_ = was_; }
    TFlag(const TFlag&) = delete;
    TFlag& operator=(const TFlag&) = delete;

   private:
    bool& flag_;
    bool was_;
  };

  TLineEnd dominant_ = TLineEnd::CRLF;
  bool utf8_ = false;
  // Some character was marked as a byte outside UTF-8 since the last SetText.
  bool hasRaw_ = false;
  // Some line carries a line end of its own (the offset table is needed).
  bool ownEnds_ = false;
  // The parent of the documents: not the pane, which deletes a document of its own it leaves.
  QObject* documents_;
  std::unordered_map<std::uint64_t, TText> texts_;  // key 0: the text of no page
  std::uint64_t key_ = 0;
  bool settingText_ = false;  // a text is being set or shown: no edit of the user's
  // The characters typed last: their document, its undo steps after them, the caret after
  // them and whether they ended in a word character. Doc null: the next typing starts a step.
  struct TTyping {
    const QTextDocument* doc = nullptr;
    int steps = 0;
    int pos = -1;
    bool inWord = false;
  } typing_;
  bool hideSelection_ = false;
  mutable bool linesDirty_ = true;
  bool modified_ = false;  // set by every change, undone ones too; cleared only by SetModified
  mutable std::vector<TLineStart> lines_;
};
