// The editor pane's texts: one document per page shown, each with its own undo history, and the
// text of no page.
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "platform/core/charset.h"
#include "platform/core/errors.h"
#include "platform/ui/htmlcolor.h"
#include "platform/ui/memo.h"

QTextDocument* TMemo::MakeDocument() {
  auto* doc = new QTextDocument(documents_);
  doc->setDocumentLayout(new QPlainTextDocumentLayout(doc));
  doc->setDefaultFont(font());
  if (const QTextDocument* shown = document())
    doc->setDefaultTextOption(shown->defaultTextOption());
  new THtmlHighlighter(doc, palette());
  connect(doc, &QTextDocument::contentsChange, this, [this, doc] {
    if (doc == document()) linesDirty_ = true;
  });
  return doc;
}

void TMemo::SwitchTo(std::uint64_t key) {
  if (key == key_) return;
  TText& left = texts_[key_];
  left = {left.doc, dominant_, utf8_, hasRaw_, ownEnds_};
  auto [it, made] = texts_.try_emplace(key);
  if (made) it->second.doc = MakeDocument();
  const TText& next = it->second;
  {
    const TFlag setting(settingText_);
    if (next.doc->defaultFont() != font()) next.doc->setDefaultFont(font());
    setDocument(next.doc);
  }
  dominant_ = next.dominant;
  utf8_ = next.utf8;
  hasRaw_ = next.hasRaw;
  ownEnds_ = next.ownEnds;
  linesDirty_ = true;
  typing_.doc = nullptr;
  const std::uint64_t leftKey = key_;
  key_ = key;
  if (leftKey != 0 && !left.doc->isUndoAvailable() && !left.doc->isRedoAvailable()) {
    delete left.doc;
    texts_.erase(leftKey);
  }
}

void TMemo::ShowText(std::uint64_t key, std::string_view text) {
  if (key == 0) return SetText(text);
  if (text.size() > static_cast<std::size_t>(kMaxText)) throw EIntOverflow();
  const bool known = texts_.count(key) != 0;
  SwitchTo(key);
  if (!known || DeclaresUtf8(text) != utf8_) return SetDocumentText(text);
  if (GetText() != text) {
    const TFlag setting(settingText_);
    ReplaceChangedLines(text);
  }
  SetModified(false);
  setTextCursor(QTextCursor(document()));
}

void TMemo::ForgetText(std::uint64_t key) {
  if (key == 0 || texts_.count(key) == 0) return;
  if (key == key_) SetText({});
  const auto it = texts_.find(key);
  if (it == texts_.end()) return;  // dropped as the pane left it
  delete it->second.doc;
  texts_.erase(it);
}

void TMemo::ForgetAllTexts() {
  if (key_ != 0) SetText({});
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->first == 0) {
      ++it;
      continue;
    }
    delete it->second.doc;
    it = texts_.erase(it);
  }
}

// The lines from the first that differs to the last that differs are replaced whole, so the
// replacement starts and ends at line boundaries and the line ends around it stay as they are.
void TMemo::ReplaceChangedLines(std::string_view text) {
  const std::string old = GetText();
  const std::size_t shorter = std::min(old.size(), text.size());
  std::size_t head = 0;
  while (head < shorter && old[head] == text[head]) ++head;
  std::size_t tail = 0;
  while (tail < shorter - head && old[old.size() - 1 - tail] == text[text.size() - 1 - tail])
    ++tail;
  const QTextDocument* doc = document();
  const int startPos = doc->findBlock(PosOf(static_cast<int>(head))).position();
  const std::size_t startByte = static_cast<std::size_t>(ByteOf(startPos));
  // The end of the line that holds the first byte of the common tail; a line end split by the
  // tail takes the next line too.
  const int tailStart = static_cast<int>(old.size() - tail);
  QTextBlock end = doc->findBlock(PosOf(tailStart));
  int endPos = end.position() + end.length() - 1;
  while (ByteOf(endPos) < tailStart && end.next().isValid()) {
    end = end.next();
    endPos = end.position() + end.length() - 1;
  }
  const std::size_t endByte = static_cast<std::size_t>(ByteOf(endPos));
  const std::size_t newEnd = text.size() - (old.size() - endByte);
  QTextCursor c(document());
  c.setPosition(startPos);
  c.setPosition(endPos, QTextCursor::KeepAnchor);
  InsertBytes(c, text.substr(startByte, newEnd - startByte));
}
