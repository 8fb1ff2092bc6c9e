#include "platform/ui/memo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

#include "platform/core/errors.h"
#include "platform/core/msgbox.h"
#include "platform/ui/ansi.h"
#include "platform/ui/guard.h"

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

TLineEnd EndBefore(const QTextBlock& b, TLineEnd dominant) {
  const QVariant v = b.blockFormat().property(kEndBefore);
  return v.isValid() ? static_cast<TLineEnd>(v.toInt()) : dominant;
}

// The line end before each block, looked up once per block format (a text has few of them).
class TEndLookup {
 public:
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

void AppendBlockText(std::string& out, const QString& text, qsizetype from, qsizetype to) {
  for (qsizetype i = from; i < to; ++i) {
    const int b = CharToAnsi(text[i].unicode());
    if (b >= 0)
      out += static_cast<char>(static_cast<unsigned char>(b));
    else
      out += ToAnsi(QString(text[i]));
  }
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  connect(document(), &QTextDocument::contentsChange, this, [this] { linesDirty_ = true; });
  connect(this, &QPlainTextEdit::textChanged, this, [this] { Fire(OnChange); });
  ApplySelectionPalette();
  // Tab and Shift+Tab move the focus as in any dialog; Ctrl+Tab types a tab.
  setTabChangesFocus(true);
}

TMemo::~TMemo() = default;

// --- Whole text --------------------------------------------------------------------------------

void TMemo::SetText(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(kMaxText)) throw EIntOverflow();
  QString chars(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  std::vector<TLineEnd> ends;
  int counts[4] = {0, 0, 0, 0};
  qsizetype n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const TLineEnd e = EndAt(text, i);
    if (e == TLineEnd::None) {
      chars[n++] = QChar(AnsiToChar(static_cast<unsigned char>(text[i])));
      continue;
    }
    chars[n++] = QLatin1Char('\n');
    ends.push_back(e);
    ++counts[static_cast<int>(e)];
    if (e == TLineEnd::CRLF) ++i;
  }
  chars.truncate(n);
  dominant_ = TLineEnd::CRLF;
  for (TLineEnd e : {TLineEnd::LF, TLineEnd::CR})
    if (counts[static_cast<int>(e)] > counts[static_cast<int>(dominant_)]) dominant_ = e;
  ownEnds_ = counts[static_cast<int>(dominant_)] != static_cast<int>(ends.size());

  setPlainText(chars);
  document()->setUndoRedoEnabled(false);
  QTextBlock b = document()->firstBlock().next();
  QTextCursor c(document());
  for (std::size_t i = 0; i < ends.size() && b.isValid(); ++i, b = b.next()) {
    if (ends[i] == dominant_) continue;
    c.setPosition(b.position());
    QTextBlockFormat f = b.blockFormat();
    SetEndOf(f, ends[i], dominant_);
    c.setBlockFormat(f);
  }
  document()->setUndoRedoEnabled(true);
  document()->setModified(false);
  linesDirty_ = true;
  QTextCursor start(document());
  setTextCursor(start);
}

std::string TMemo::GetText() const {
  // The raw text keeps every character; U+2029 stands for each line end, in block order.
  const QString raw = document()->toRawText();
  std::string out;
  out.reserve(static_cast<std::size_t>(raw.size() + document()->blockCount()));
  TEndLookup endBefore(dominant_);
  QTextBlock b = document()->firstBlock();
  const QChar* chars = raw.constData();
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const char16_t c = chars[i].unicode();
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c != QChar::ParagraphSeparator) {
      AppendBlockText(out, raw, i, i + 1);
    } else if (ownEnds_) {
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
  if (n > 0xFFFF) throw EIntOverflow();
  return static_cast<Word>(n);
}

void TMemo::Clear() {
  SetText({});
}

// --- Offsets ------------------------------------------------------------------------------------

const std::vector<TMemo::TLineStart>& TMemo::Lines() const {
  if (!linesDirty_) return lines_;
  lines_.clear();
  lines_.reserve(static_cast<std::size_t>(document()->blockCount()));
  TEndLookup endBefore(dominant_);
  int byte = 0;
  int pos = 0;
  for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next()) {
    if (pos > 0) byte += static_cast<int>(EndBytes(endBefore(b)).size());
    const int len = b.length() - 1;
    lines_.push_back({pos, byte, len});
    byte += len;
    pos += len + 1;
  }
  linesDirty_ = false;
  return lines_;
}

int TMemo::ByteLength() const {
  const int chars = document()->characterCount() - 1;
  if (!ownEnds_) return dominant_ == TLineEnd::CRLF ? chars + document()->blockCount() - 1 : chars;
  const auto& l = Lines();
  return l.empty() ? 0 : l.back().byte + l.back().len;
}

int TMemo::ByteOf(int pos) const {
  if (!ownEnds_) {
    if (dominant_ != TLineEnd::CRLF) return pos;
    return pos + document()->findBlock(pos).blockNumber();
  }
  const auto& l = Lines();
  auto it = std::upper_bound(l.begin(), l.end(), pos,
                             [](int p, const TLineStart& s) { return p < s.pos; });
  if (it == l.begin()) return 0;
  --it;
  return it->byte + std::min(pos - it->pos, it->len);
}

int TMemo::PosOf(int byte) const {
  const int chars = document()->characterCount() - 1;
  if (!ownEnds_ && dominant_ != TLineEnd::CRLF) return std::clamp(byte, 0, chars);
  if (!ownEnds_) return PosOfUniformCrLf(byte);
  const auto& l = Lines();
  auto it = std::upper_bound(l.begin(), l.end(), byte,
                             [](int v, const TLineStart& s) { return v < s.byte; });
  if (it == l.begin()) return 0;
  --it;
  // An offset inside a CR LF, or past the end, stands at the end of the line.
  return it->pos + std::clamp(byte - it->byte, 0, it->len);
}

// Every line ends in CR LF: block N starts at byte position + N. Binary search on the blocks.
int TMemo::PosOfUniformCrLf(int byte) const {
  const QTextDocument* doc = document();
  int lo = 0;
  int hi = doc->blockCount() - 1;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (doc->findBlockByNumber(mid).position() + mid <= byte)
      lo = mid;
    else
      hi = mid - 1;
  }
  const QTextBlock b = doc->findBlockByNumber(lo);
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
  c.setPosition(PosOf(pos));
  setTextCursor(c);
}

void TMemo::SetSelLength(Word len) {
  const int start = ByteOf(textCursor().selectionStart());
  QTextCursor c = textCursor();
  c.setPosition(PosOf(start));
  c.setPosition(PosOf(start + len), QTextCursor::KeepAnchor);
  setTextCursor(c);
}

// --- Selection text ----------------------------------------------------------------------------

std::string TMemo::BytesBetween(int from, int to) const {
  std::string out;
  QTextBlock b = document()->findBlock(from);
  for (; b.isValid() && b.position() <= to; b = b.next()) {
    const int start = b.position();
    if (start > from) out += EndBytes(EndBefore(b, dominant_));
    const QString t = b.text();
    const int lo = std::max(from - start, 0);
    const int hi = std::min(to - start, static_cast<int>(t.size()));
    if (hi > lo) AppendBlockText(out, t, lo, hi);
  }
  return out;
}

std::string TMemo::GetSelText() const {
  const QTextCursor c = textCursor();
  return BytesBetween(c.selectionStart(), c.selectionEnd());
}

void TMemo::InsertBytes(QTextCursor& cursor, std::string_view bytes) {
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  std::size_t run = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    const TLineEnd e = i < bytes.size() ? EndAt(bytes, i) : TLineEnd::None;
    if (e == TLineEnd::None && i < bytes.size()) continue;
    if (i > run) cursor.insertText(FromAnsi(bytes.substr(run, i - run)));
    if (e == TLineEnd::None) break;
    QTextBlockFormat f = cursor.blockFormat();
    SetEndOf(f, e, dominant_);
    ownEnds_ = ownEnds_ || e != dominant_;
    cursor.insertBlock(f);
    if (e == TLineEnd::CRLF) ++i;
    run = i + 1;
  }
  cursor.endEditBlock();
  linesDirty_ = true;
}

bool TMemo::Fits(const QTextCursor& cursor, std::size_t bytes) const {
  const int selected = ByteOf(cursor.selectionEnd()) - ByteOf(cursor.selectionStart());
  return static_cast<std::size_t>(ByteLength() - selected) + bytes <=
         static_cast<std::size_t>(kMaxText);
}

void TMemo::SetSelText(std::string_view text) {
  QTextCursor c = textCursor();
  if (!Fits(c, text.size())) throw EIntOverflow();
  InsertBytes(c, text);
  setTextCursor(c);
}

void TMemo::InsertTyped(std::string_view bytes) {
  QTextCursor c = textCursor();
  if (!Fits(c, bytes.size())) {
    ::Beep();
    return;
  }
  InsertBytes(c, bytes);
  setTextCursor(c);
  ensureCursorVisible();
}

// --- User input ---------------------------------------------------------------------------------

void TMemo::keyPressEvent(QKeyEvent* e) {
  if (isReadOnly()) return QPlainTextEdit::keyPressEvent(e);
  if (e->key() == Qt::Key_Tab && e->modifiers() == Qt::ControlModifier) {
    Guarded([&] { InsertTyped("\t"); });
    e->accept();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    Guarded([&] { InsertTyped(EndBytes(dominant_)); });
    e->accept();
    return;
  }
  const QString text = e->text();
  const bool command = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!command && !text.isEmpty() &&
      (text[0].isPrint() || text == QStringLiteral("\t") || text[0].isSurrogate())) {
    Guarded([&] { InsertTyped(ToAnsi(text)); });
    e->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

void TMemo::inputMethodEvent(QInputMethodEvent* e) {
  if (isReadOnly() || e->commitString().isEmpty()) return QPlainTextEdit::inputMethodEvent(e);
  Guarded([&] { InsertTyped(ToAnsi(e->commitString())); });
  QInputMethodEvent preedit(e->preeditString(), e->attributes());
  QPlainTextEdit::inputMethodEvent(&preedit);
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const {
  return source->hasText();
}

void TMemo::insertFromMimeData(const QMimeData* source) {
  if (source->hasText()) Guarded([&] { InsertTyped(ToAnsi(source->text())); });
}

QMimeData* TMemo::createMimeDataFromSelection() const {
  auto* mime = new QMimeData;
  mime->setText(FromAnsi(GetSelText()));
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
  return verticalScrollBar()->value();
}

void TMemo::LineScroll(int n) {
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->value() + n);
}

int TMemo::LineCount() const {
  return document()->blockCount();
}

bool TMemo::GetModified() const {
  return document()->isModified();
}
void TMemo::SetModified(bool modified) {
  document()->setModified(modified);
}

QColor TMemo::FontColor() const {
  return palette().color(QPalette::Active, QPalette::Text);
}

void TMemo::SetFontColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Text, color);
  setPalette(p);
  ApplySelectionPalette();
}

void TMemo::SetHideSelection(bool hide) {
  hideSelection_ = hide;
  ApplySelectionPalette();
}

void TMemo::ApplySelectionPalette() {
  QPalette p = palette();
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
