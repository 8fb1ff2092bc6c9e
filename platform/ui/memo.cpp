/*
 * Edits a page as characters while keeping track of the bytes it came from. SetDocumentText splits
 * the bytes into Qt blocks, notes on a block a line end that is not the dominant one and, in UTF-8
 * text, marks characters that stand for stray bytes; GetText reverses this. Callers count in
 * bytes, and ByteOf and PosOf convert to and from document positions, by arithmetic or through the
 * Lines table. Typed, pasted and composed text goes through InsertTyped to InsertBytes, which
 * groups its changes for undo and marks the table out of date.
 */
#include "platform/ui/memo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

#include "platform/core/charset.h"
#include "platform/core/errors.h"
#include "platform/core/msgbox.h"
#include "platform/ui/ansi.h"
#include "platform/ui/guard.h"
#include "platform/ui/htmlcolor.h"

namespace {

// The block-format property that holds the line end ending the previous block, when it is not
// the text's dominant one. Deleting that line end deletes the block's format with it.
constexpr int kEndBefore = QTextFormat::UserProperty + 1;

std::string_view EndBytes(TLineEnd e) {
  switch (e) {
    case TLineEnd::CRLF:
      return "\r\n";
    case TLineEnd::LF:
      return "\n";
    case TLineEnd::CR:
      return "\r";
    case TLineEnd::None:
      break;
  }
  return "";
}

// A block without the property has the dominant line end before it, so dominant_ must not change
// under an existing text: every unmarked line end would change with it.
TLineEnd EndBefore(const QTextBlock& b, TLineEnd dominant) {
  const QVariant v = b.blockFormat().property(kEndBefore);
  return v.isValid() ? static_cast<TLineEnd>(v.toInt()) : dominant;
}

// The line end before each block, looked up once per block format (a text has few of them).
class TEndLookup {
 public:
  // One lookup serves one pass over one document, as format indexes mean nothing in another.
  explicit TEndLookup(TLineEnd dominant) : dominant_(dominant) {}
  TLineEnd operator()(const QTextBlock& b) {
    const int index = b.blockFormatIndex();
    for (const auto& [i, e] : seen_)
      if (i == index) return e;
    const TLineEnd e = EndBefore(b, dominant_);
    seen_.emplace_back(index, e);
    return e;
  }

 private:
  TLineEnd dominant_;
  std::vector<std::pair<int, TLineEnd>> seen_;
};

// Clearing matters as much as setting: InsertBytes starts from a copy of the current block's
// format, which may carry that block's own line end.
void SetEndOf(QTextBlockFormat& f, TLineEnd e, TLineEnd dominant) {
  if (e == dominant)
    f.clearProperty(kEndBefore);
  else
    f.setProperty(kEndBefore, static_cast<int>(e));
}

// The line end starting at Bytes[I] (a CR LF, a LF or a CR), or None.
TLineEnd EndAt(std::string_view bytes, std::size_t i) {
  if (bytes[i] == '\n') return TLineEnd::LF;
  if (bytes[i] != '\r') return TLineEnd::None;
  return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? TLineEnd::CRLF : TLineEnd::CR;
}

// The character property that marks a character of a UTF-8 text as a byte outside UTF-8: it is
// written back as its Windows-1252 byte.
constexpr int kRawByte = QTextFormat::UserProperty + 2;

// Appends the bytes of Chars: Windows-1252 bytes, or UTF-8 unless the characters are Raw.
void AppendRun(std::string& out, QStringView chars, bool utf8, bool raw) {
  for (qsizetype i = 0; i < chars.size(); ++i) {
    const char16_t c = chars[i].unicode();
    if (utf8 && !raw) {
      // Both halves of a surrogate pair are taken in one step, as together they make one character
      // of four bytes.
      const bool pair = QChar::isHighSurrogate(c) && i + 1 < chars.size();
      AppendUtf8(out, pair ? QChar::surrogateToUcs4(c, chars[++i].unicode()) : c);
      continue;
    }
    const int b = CharToAnsi(c);
    if (b >= 0)
      out += static_cast<char>(static_cast<unsigned char>(b));
    else
      out += ToAnsi(QString(chars[i]));
  }
}

// The bytes one character takes in UTF-8; a half of a surrogate pair counts two.
int Utf8Width(char16_t c) {
  // No UTF-16 unit counts less than one, so a line with equal byte and character counts holds
  // one-byte characters only. ByteOf and PosOf rely on that for their short way.
  return c < 0x80 ? 1 : c < 0x800 ? 2 : QChar::isSurrogate(c) ? 2 : 3;
}

int RunBytes(QStringView chars, bool utf8, bool raw) {
  if (!utf8 || raw) return static_cast<int>(chars.size());
  int n = 0;
  for (const QChar c : chars) n += Utf8Width(c.unicode());
  return n;
}

// Letters, digits and "_" make words; a typed word is one undo step with the blanks and marks
// that follow it.
bool IsWordChar(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Calls F(chars, raw) for the runs of block B's characters [From, To) that share a mark; one
// run when the text holds no marked character.
template <class F>
void ForRuns(const QTextBlock& b, int from, int to, bool hasRaw, F&& f) {
  // F must not keep the view, which points into a string that lives only for the call. HasRaw has
  // to be true whenever a marked character may be present, or its byte would be written as UTF-8.
  if (to <= from) return;
  if (!hasRaw) {
    const QString t = b.text();
    f(QStringView(t).mid(from, to - from), false);
    return;
  }
  for (auto it = b.begin(); !it.atEnd(); ++it) {
    const QTextFragment frag = it.fragment();
    const int s = frag.position() - b.position();
    // Cuts the fragment to the range asked for: with From 2 and To 6, a fragment at 4 of length 5
    // gives its first two characters.
    const int lo = std::max(s, from);
    const int hi = std::min(s + frag.length(), to);
    if (hi <= lo) continue;
    const QString t = frag.text();
    f(QStringView(t).mid(lo - s, hi - lo), frag.charFormat().hasProperty(kRawByte));
  }
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent), documents_(new QObject(this)) {
  QTextDocument* scratch = MakeDocument();
  // The entry needs its document before any palette change, because changeEvent goes through the
  // document of every entry.
  texts_[0].doc = scratch;
  setDocument(scratch);
  // The document clears its own mark when an undo leads back to the text last saved; the
  // edit control's mark stays set until the text is written back or replaced, as the page may
  // hold a later text than the one saved.
  connect(this, &QPlainTextEdit::modificationChanged, this, [this](bool changed) {
    // Putting in a whole text is no edit: while settingText_ is set, neither this handler nor the
    // next one reports.
    if (!changed || settingText_) return;
    modified_ = true;
    emit Edited();
  });
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!settingText_) Fire(OnChange);
  });
  ApplySelectionPalette();
  // Tab and Shift+Tab move the focus as in any dialog; Ctrl+Tab types a tab.
  setTabChangesFocus(true);
}

TMemo::~TMemo() = default;

// --- Whole text --------------------------------------------------------------------------------

void TMemo::SetText(std::string_view text) {
  // Checked before SwitchTo, so a text that is too long throws before anything has changed.
  if (text.size() > static_cast<std::size_t>(kMaxText)) throw EIntOverflow();
  SwitchTo(0);
  SetDocumentText(text);
}

void TMemo::SetDocumentText(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(kMaxText)) throw EIntOverflow();
  const TFlag setting(settingText_);
  typing_.doc = nullptr;
  // As many characters as bytes is enough: four bytes of UTF-8 make two characters at most, and a
  // CR LF makes one.
  QString chars(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  std::vector<TLineEnd> ends;
  int counts[4] = {0, 0, 0, 0};
  qsizetype n = 0;
  utf8_ = DeclaresUtf8(text);
  std::vector<std::pair<int, int>> raw;  // runs of characters that are bytes outside UTF-8
  for (std::size_t i = 0; i < text.size(); ++i) {
    const TLineEnd e = EndAt(text, i);
    const auto b = static_cast<unsigned char>(text[i]);
    char32_t cp = 0;
    // A result of 0 sends the byte on as a character of its own. In UTF-8 text C3 A9 becomes é,
    // while a lone E9 becomes é with the raw mark, so that it is written back as E9.
    const std::size_t seq = utf8_ && b >= 0x80 ? Utf8SequenceAt(text, i, cp) : 0;
    if (seq > 0) {
      if (cp >= 0x10000) {
        chars[n++] = QChar(QChar::highSurrogate(cp));
        chars[n++] = QChar(QChar::lowSurrogate(cp));
      } else {
        chars[n++] = QChar(static_cast<char16_t>(cp));
      }
      i += seq - 1;
      continue;
    }
    if (e == TLineEnd::None) {
      if (utf8_ && b >= 0x80) {
        const int at = static_cast<int>(n);
        // Neighbouring stray bytes share a run: two of them at characters 5 and 6 give the run 5
        // to 7, its end not included.
        if (!raw.empty() && raw.back().second == at)
          ++raw.back().second;
        else
          raw.emplace_back(at, at + 1);
      }
      chars[n++] = QChar(AnsiToChar(b));
      continue;
    }
    chars[n++] = QLatin1Char('\n');
    ends.push_back(e);
    ++counts[static_cast<int>(e)];
    if (e == TLineEnd::CRLF) ++i;
  }
  chars.truncate(n);
  dominant_ = TLineEnd::CRLF;
  // Another kind must be strictly more frequent, so CR LF wins a tie and also serves a text
  // without line ends.
  for (TLineEnd e : {TLineEnd::LF, TLineEnd::CR})
    if (counts[static_cast<int>(e)] > counts[static_cast<int>(dominant_)]) dominant_ = e;
  ownEnds_ = counts[static_cast<int>(dominant_)] != static_cast<int>(ends.size());

  // Each newline becomes a block boundary one position wide, so the indexes in chars, and with
  // them the runs in raw, are document positions too.
  setPlainText(chars);
  // Turning undo off keeps the marks set below out of the history; an undo could otherwise strip
  // them and change the bytes written back.
  document()->setUndoRedoEnabled(false);
  // ends[0] stands before the second block, as the first has no line end before it.
  QTextBlock b = document()->firstBlock().next();
  QTextCursor c(document());
  for (std::size_t i = 0; i < ends.size() && b.isValid(); ++i, b = b.next()) {
    if (ends[i] == dominant_) continue;
    c.setPosition(b.position());
    QTextBlockFormat f = b.blockFormat();
    SetEndOf(f, ends[i], dominant_);
    c.setBlockFormat(f);
  }
  hasRaw_ = false;
  for (const auto& [from, to] : raw) MarkRaw(from, to);
  document()->setUndoRedoEnabled(true);
  SetModified(false);
  linesDirty_ = true;
  QTextCursor start(document());
  setTextCursor(start);
}

std::string TMemo::GetText() const {
  if (utf8_) {
    std::string out;
    out.reserve(static_cast<std::size_t>(ByteLength()));
    for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next()) {
      if (b.position() > 0) out += EndBytes(EndBefore(b, dominant_));
      AppendBlockBytes(out, b, 0, b.length() - 1);
    }
    return out;
  }
  // The raw text keeps every character; U+2029 stands for each line end, in block order.
  const QString raw = document()->toRawText();
  std::string out;
  // The raw text counts one for each line end; the block count adds room for the second byte of a
  // CR LF.
  out.reserve(static_cast<std::size_t>(raw.size() + document()->blockCount()));
  TEndLookup endBefore(dominant_);
  QTextBlock b = document()->firstBlock();
  const QChar* chars = raw.constData();
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const char16_t c = chars[i].unicode();
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c != QChar::ParagraphSeparator) {
      AppendRun(out, QStringView(raw).mid(i, 1), false, false);
    } else if (ownEnds_) {
      // Moves on once for each separator, which keeps B the block that starts right after it.
      b = b.next();
      out += EndBytes(endBefore(b));
    } else {
      out += EndBytes(dominant_);
    }
  }
  return out;
}

Word TMemo::GetTextLen() const {
  const int n = ByteLength();
  // The result has 16 bits, so a longer text throws instead of giving a wrapped length.
  if (n > 0xFFFF) throw EIntOverflow();
  return static_cast<Word>(n);
}

void TMemo::Clear() {
  SetText({});
}

// --- Offsets ------------------------------------------------------------------------------------

const std::vector<TMemo::TLineStart>& TMemo::Lines() const {
  // Callers must not keep the reference across a change of the text. For the UTF-8 lines é and a
  // with a LF between them the rows are {0, 0, 1, 2} and {2, 3, 1, 1}: position, byte, characters,
  // bytes.
  if (!linesDirty_) return lines_;
  lines_.clear();
  lines_.reserve(static_cast<std::size_t>(document()->blockCount()));
  TEndLookup endBefore(dominant_);
  int byte = 0;
  int pos = 0;
  for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next()) {
    if (pos > 0) byte += static_cast<int>(EndBytes(endBefore(b)).size());
    const int len = b.length() - 1;
    const int bytes = utf8_ ? BlockBytesBefore(b, len) : len;
    lines_.push_back({pos, byte, len, bytes});
    byte += bytes;
    pos += len + 1;
  }
  linesDirty_ = false;
  return lines_;
}

int TMemo::BlockBytesBefore(const QTextBlock& b, int chars) const {
  int n = 0;
  ForRuns(b, 0, chars, hasRaw_, [&](QStringView run, bool raw) { n += RunBytes(run, utf8_, raw); });
  return n;
}

int TMemo::BlockCharsWithin(const QTextBlock& b, int bytes) const {
  int chars = 0;
  int used = 0;
  // Later runs must see this too: without it a narrower character after the one that did not fit
  // would still be counted.
  bool full = false;
  ForRuns(b, 0, b.length() - 1, hasRaw_, [&](QStringView run, bool raw) {
    for (qsizetype i = 0; i < run.size() && !full; ++i) {
      const bool pair = QChar::isHighSurrogate(run[i].unicode()) && i + 1 < run.size();
      const int w = raw ? 1 : pair ? 4 : Utf8Width(run[i].unicode());
      // Two bytes of aé hold only the a, since é would end at byte 3.
      if (used + w > bytes) {
        full = true;
        break;
      }
      used += w;
      chars += pair ? 2 : 1;
      if (pair) ++i;
    }
  });
  return chars;
}

void TMemo::AppendBlockBytes(std::string& out, const QTextBlock& b, int from, int to) const {
  ForRuns(b, from, to, hasRaw_,
          [&](QStringView run, bool raw) { AppendRun(out, run, utf8_, raw); });
}

int TMemo::ByteLength() const {
  // Qt counts a closing separator after the last block, which is not part of the text. The lines a
  // and b have 3 characters and 2 blocks, so 4 bytes with CR LF.
  const int chars = document()->characterCount() - 1;
  if (!Tabled()) return dominant_ == TLineEnd::CRLF ? chars + document()->blockCount() - 1 : chars;
  const auto& l = Lines();
  return l.empty() ? 0 : l.back().byte + l.back().bytes;
}

int TMemo::ByteOf(int pos) const {
  // Without the table each character is one byte and each line end the dominant one. With CR LF
  // only the line ends passed, which is the block number, have to be added: in the lines ab and
  // cd, position 3 is byte 4.
  if (!Tabled()) {
    if (dominant_ != TLineEnd::CRLF) return pos;
    return pos + document()->findBlock(pos).blockNumber();
  }
  const auto& l = Lines();
  // Finds the first line that starts after Pos; the line before that one holds it.
  auto it = std::upper_bound(l.begin(), l.end(), pos,
                             [](int p, const TLineStart& s) { return p < s.pos; });
  if (it == l.begin()) return 0;
  --it;
  const int chars = std::min(pos - it->pos, it->len);
  if (it->bytes == it->len) return it->byte + chars;
  return it->byte + BlockBytesBefore(document()->findBlock(it->pos), chars);
}

int TMemo::PosOf(int byte) const {
  const int chars = document()->characterCount() - 1;
  // LF and CR are one byte and one position each, so both offsets are the same number.
  if (!Tabled() && dominant_ != TLineEnd::CRLF) return std::clamp(byte, 0, chars);
  if (!Tabled()) return PosOfUniformCrLf(byte);
  const auto& l = Lines();
  auto it = std::upper_bound(l.begin(), l.end(), byte,
                             [](int v, const TLineStart& s) { return v < s.byte; });
  if (it == l.begin()) return 0;
  --it;
  // An offset inside a CR LF, or past the end, stands at the end of the line; one inside a
  // UTF-8 character stands before it.
  const int bytes = std::clamp(byte - it->byte, 0, it->bytes);
  if (it->bytes == it->len) return it->pos + bytes;
  return it->pos + BlockCharsWithin(document()->findBlock(it->pos), bytes);
}

// Every line ends in CR LF: block N starts at byte position + N. Binary search on the blocks.
int TMemo::PosOfUniformCrLf(int byte) const {
  const QTextDocument* doc = document();
  int lo = 0;
  int hi = doc->blockCount() - 1;
  while (lo < hi) {
    // Rounds up, or lo = mid would make no progress once hi is lo + 1.
    const int mid = (lo + hi + 1) / 2;
    if (doc->findBlockByNumber(mid).position() + mid <= byte)
      lo = mid;
    else
      hi = mid - 1;
  }
  const QTextBlock b = doc->findBlockByNumber(lo);
  // In the lines ab and cd, byte 3 is the LF: it falls in block 0 and is clamped to position 2.
  // Byte 4 starts block 1 and gives position 3.
  return b.position() + std::clamp(byte - (b.position() + lo), 0, b.length() - 1);
}

Word TMemo::GetSelStart() const {
  return static_cast<Word>(ByteOf(textCursor().selectionStart()));
}

Word TMemo::GetSelLength() const {
  const QTextCursor c = textCursor();
  return static_cast<Word>(ByteOf(c.selectionEnd()) - ByteOf(c.selectionStart()));
}

void TMemo::SetSelStart(Word pos) {
  QTextCursor c = textCursor();
  // This drops the selection, so the start has to be set before the length.
  c.setPosition(PosOf(pos));
  setTextCursor(c);
}

void TMemo::SetSelLength(Word len) {
  const int start = ByteOf(textCursor().selectionStart());
  QTextCursor c = textCursor();
  c.setPosition(PosOf(start));
  // The caret ends up at the far end of the selection. A length past the end of the text stops
  // there, as PosOf clamps it.
  c.setPosition(PosOf(start + len), QTextCursor::KeepAnchor);
  setTextCursor(c);
}

// --- Selection text ----------------------------------------------------------------------------

std::string TMemo::BytesBetween(int from, int to) const {
  std::string out;
  QTextBlock b = document()->findBlock(from);
  for (; b.isValid() && b.position() <= to; b = b.next()) {
    const int start = b.position();
    // A line end counts only when the range begins before it: in the lines ab and cd, 1 to 4 gives
    // b, the line end and c, while 3 to 4 gives c alone.
    if (start > from) out += EndBytes(EndBefore(b, dominant_));
    const int lo = std::max(from - start, 0);
    const int hi = std::min(to - start, b.length() - 1);
    AppendBlockBytes(out, b, lo, hi);
  }
  return out;
}

std::string TMemo::GetSelText() const {
  const QTextCursor c = textCursor();
  return BytesBetween(c.selectionStart(), c.selectionEnd());
}

void TMemo::InsertBytes(QTextCursor& cursor, std::string_view bytes, bool join) {
  // Any insertion ends the run of typing, so InsertTyped asks JoinsTyping before it calls this and
  // records the new run afterwards.
  typing_.doc = nullptr;
  if (join)
    cursor.joinPreviousEditBlock();
  else
    cursor.beginEditBlock();
  cursor.removeSelectedText();
  std::size_t run = 0;
  // Goes one step past the end so that the last run is put in too. For a, CR LF, b it inserts a,
  // adds a block, skips the LF and inserts b in the extra step. Empty bytes only remove the
  // selection.
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    const TLineEnd e = i < bytes.size() ? EndAt(bytes, i) : TLineEnd::None;
    if (e == TLineEnd::None && i < bytes.size()) continue;
    if (i > run) InsertRun(cursor, bytes.substr(run, i - run));
    if (e == TLineEnd::None) break;
    QTextBlockFormat f = cursor.blockFormat();
    SetEndOf(f, e, dominant_);
    // Only turned on here, never off; SetDocumentText works it out afresh.
    ownEnds_ = ownEnds_ || e != dominant_;
    cursor.insertBlock(f);
    if (e == TLineEnd::CRLF) ++i;
    run = i + 1;
  }
  cursor.endEditBlock();
  linesDirty_ = true;
}

void TMemo::InsertRun(QTextCursor& cursor, std::string_view run) {
  if (!utf8_) return cursor.insertText(FromAnsi(run));
  // Characters go in with an explicit format, so none takes the mark of the one before it.
  const QTextCharFormat plain;
  QTextCharFormat marked;
  marked.setProperty(kRawByte, true);
  QString chars;
  bool rawRun = false;
  const auto flush = [&] {
    if (chars.isEmpty()) return;
    cursor.insertText(chars, rawRun ? marked : plain);
    hasRaw_ = hasRaw_ || rawRun;
    chars.clear();
  };
  for (std::size_t i = 0; i < run.size(); ++i) {
    const auto b = static_cast<unsigned char>(run[i]);
    char32_t cp = b;
    const std::size_t seq = b >= 0x80 ? Utf8SequenceAt(run, i, cp) : 1;
    // One insertText call carries one format, so a change between plain and raw writes out what
    // has been gathered first.
    if ((seq == 0) != rawRun) flush();
    rawRun = seq == 0;
    if (rawRun) {
      chars += QChar(AnsiToChar(b));
      continue;
    }
    const char32_t one[] = {cp};
    chars += QString::fromUcs4(one, 1);
    i += seq - 1;
  }
  flush();
}

void TMemo::MarkRaw(int from, int to) {
  QTextCursor c(document());
  c.setPosition(from);
  c.setPosition(to, QTextCursor::KeepAnchor);
  QTextCharFormat marked;
  marked.setProperty(kRawByte, true);
  c.mergeCharFormat(marked);
  hasRaw_ = true;
}

QString TMemo::Decode(std::string_view bytes) const {
  return FromPageText(bytes, utf8_);
}

std::string TMemo::Encode(const QString& text) const {
  return ToPageText(text, utf8_);
}

bool TMemo::Fits(const QTextCursor& cursor, std::size_t bytes) const {
  const int selected = ByteOf(cursor.selectionEnd()) - ByteOf(cursor.selectionStart());
  // The selection will be replaced, so its bytes come off first: 10 bytes over 10 selected ones
  // fit even in a full text.
  return static_cast<std::size_t>(ByteLength() - selected) + bytes <=
         static_cast<std::size_t>(kMaxText);
}

void TMemo::SetSelText(std::string_view text) {
  QTextCursor c = textCursor();
  // A caller's text that does not fit throws, while typed text only beeps in InsertTyped; in both
  // cases the selection is still there.
  if (!Fits(c, text.size())) throw EIntOverflow();
  InsertBytes(c, text);
  setTextCursor(c);
}

void TMemo::InsertTyped(std::string_view bytes, TTyped kind, const QString& chars) {
  QTextCursor c = textCursor();
  if (!Fits(c, bytes.size())) {
    ::Beep();
    return;
  }
  const bool join = kind == TTyped::Chars && JoinsTyping(c, chars);
  InsertBytes(c, bytes, join);
  setTextCursor(c);
  ensureCursorVisible();
  typing_.doc = nullptr;
  if (kind != TTyped::Chars || chars.isEmpty()) return;
  const QChar last = chars.back();
  // Recorded after the insertion, because JoinsTyping compares the undo steps and the caret with
  // what the typing left behind.
  typing_ = {document(), document()->availableUndoSteps(), c.position(), IsWordChar(last)};
}

// The characters go with those typed just before when nothing came between (no other change,
// no undo, the caret where the typing left it) and they do not begin a new word.
bool TMemo::JoinsTyping(const QTextCursor& cursor, const QString& chars) const {
  if (typing_.doc != document() || cursor.hasSelection() || cursor.position() != typing_.pos)
    return false;
  if (document()->availableUndoSteps() != typing_.steps || document()->isRedoAvailable())
    return false;
  // Typing "ab cd" makes two undo steps: b and the blank join the a, but c is a word character
  // after a blank and starts anew. Chars must not be empty.
  return !(IsWordChar(chars.front()) && !typing_.inWord);
}

// --- User input ---------------------------------------------------------------------------------

void TMemo::keyPressEvent(QKeyEvent* e) {
  if (isReadOnly()) return QPlainTextEdit::keyPressEvent(e);
  if (e->key() == Qt::Key_Tab && e->modifiers() == Qt::ControlModifier) {
    Guarded([&] { InsertTyped("\t", TTyped::Chars, QStringLiteral("\t")); });
    e->accept();
    return;
  }
  // Ctrl+Y redoes whatever the desktop's own keys for it are (Ctrl+Shift+Z on most of them).
  if (e->key() == Qt::Key_Y && e->modifiers() == Qt::ControlModifier) {
    redo();
    e->accept();
    return;
  }
  // Modifiers are not looked at, so Shift+Enter inserts the same line end. Being the dominant one,
  // it needs no mark on its block.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    Guarded([&] { InsertTyped(EndBytes(dominant_)); });
    e->accept();
    return;
  }
  const QString text = e->text();
  const bool command = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  // A character above U+FFFF arrives as a surrogate pair whose first half is not printable by
  // itself, hence the last test.
  if (!command && !text.isEmpty() &&
      (text[0].isPrint() || text == QStringLiteral("\t") || text[0].isSurrogate())) {
    Guarded([&] { InsertTyped(Encode(text), TTyped::Chars, text); });
    e->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

void TMemo::inputMethodEvent(QInputMethodEvent* e) {
  if (isReadOnly() || e->commitString().isEmpty()) return QPlainTextEdit::inputMethodEvent(e);
  Guarded([&] { InsertTyped(Encode(e->commitString())); });
  // The committed text is dealt with already, so the base class gets the composition text only;
  // the original event would make it insert the commit again.
  QInputMethodEvent preedit(e->preeditString(), e->attributes());
  QPlainTextEdit::inputMethodEvent(&preedit);
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const {
  return source->hasText();
}

void TMemo::insertFromMimeData(const QMimeData* source) {
  if (source->hasText()) Guarded([&] { InsertTyped(Encode(source->text())); });
}

QMimeData* TMemo::createMimeDataFromSelection() const {
  auto* mime = new QMimeData;
  // Built from the selection's bytes, so the line ends are the page's own and not Qt's block
  // separators.
  mime->setText(Decode(GetSelText()));
  return mime;
}

void TMemo::CutToClipboard() {
  cut();
}
void TMemo::CopyToClipboard() {
  copy();
}
void TMemo::PasteFromClipboard() {
  paste();
}

// --- View ---------------------------------------------------------------------------------------

int TMemo::GetFirstVisibleLine() const {
  // A QPlainTextEdit scrolls by lines and not by pixels, so the bar's value serves as a line
  // number from 0.
  return verticalScrollBar()->value();
}

void TMemo::LineScroll(int n) {
  QScrollBar* bar = verticalScrollBar();
  // The bar keeps its value in range, so scrolling too far stops at the first or last position; a
  // negative N scrolls up.
  bar->setValue(bar->value() + n);
}

int TMemo::LineCount() const {
  return document()->blockCount();
}

bool TMemo::GetModified() const {
  return modified_;
}
void TMemo::SetModified(bool modified) {
  modified_ = modified;
  // When this changes the document's mark, the constructor's handler runs: a change to true emits
  // Edited as well, unless settingText_ is set.
  document()->setModified(modified);
}

QColor TMemo::FontColor() const {
  return palette().color(QPalette::Active, QPalette::Text);
}

void TMemo::SetFontColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Text, color);
  setPalette(p);
  // The hidden selection borrows the text colour, so it has to be worked out again.
  ApplySelectionPalette();
}

void TMemo::SetHideSelection(bool hide) {
  hideSelection_ = hide;
  ApplySelectionPalette();
}

void TMemo::changeEvent(QEvent* e) {
  QPlainTextEdit::changeEvent(e);
  if (e->type() != QEvent::PaletteChange) return;
  // Every document held is recoloured and not just the one shown, so the others have the new
  // colours when their turn comes. One without a highlighter is passed over.
  for (const auto& [key, text] : texts_)
    if (auto* h = text.doc->findChild<THtmlHighlighter*>(QString(), Qt::FindDirectChildrenOnly))
      h->TakePalette(palette());
}

void TMemo::ApplySelectionPalette() {
  QPalette p = palette();
  // Hiding gives the inactive selection the colours of ordinary text, while the selection itself
  // stays. Otherwise the inactive colours copy the active ones, so it looks the same in both
  // states.
  if (hideSelection_) {
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Inactive, QPalette::Base));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Inactive, QPalette::Text));
  } else {
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
  }
  setPalette(p);
}
