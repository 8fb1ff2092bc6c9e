#include "text/ppchar.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "platform/core/checked.h"
#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "platform/core/msgbox.h"
#include "text/strprim.h"

namespace {

constexpr std::size_t kChunk = 2000;
constexpr char kHexDigits[] = "0123456789ABCDEF";

char* NewBlock(std::size_t size) {
  char* p = new (std::nothrow) char[size];
  if (!p) throw EOutOfMemory();
  return p;
}

void ShowOpenError(const ShortString& fileName) {
  MessageBox(TMsgKind::Plain, TMsgButtons::Ok, "Could not open file: \r\n" + fileName.str());
}

void ShowZeroByteError(const ShortString& fileName) {
  MessageBox(TMsgKind::Plain, TMsgButtons::Ok,
             std::string(kZeroByteText) + "\r\n" + fileName.str());
}

}  // namespace

PPChar PPChar::CreateFromText(const char* s) {
  PPChar p;
  p.SetText(s);
  return p;
}

PPChar PPChar::CreateFromString(const ShortString& s) {
  PPChar p;
  p.SetString(s);
  return p;
}

PPChar::PPChar(PPChar&& other) noexcept
    : FText(other.FText), FCapacity(other.FCapacity), FLength(other.FLength), FDelta(other.FDelta) {
  other.FText = nullptr;
  other.FCapacity = other.FLength = 0;
}

PPChar& PPChar::operator=(PPChar&& other) noexcept {
  if (this != &other) {
    Clear();
    FText = other.FText;
    FCapacity = other.FCapacity;
    FLength = other.FLength;
    FDelta = other.FDelta;
    other.FText = nullptr;
    other.FCapacity = other.FLength = 0;
  }
  return *this;
}

PPChar::~PPChar() {
  Clear();
}

ShortString PPChar::AsString() const {
  return ShortString(View());
}

Word PPChar::Growth(Word capacity, Word delta, Word shortfall) {
  if (delta <= shortfall) return shortfall;
  if (capacity + delta + 10 < 65535) return delta;
  const long rest = 65535L - capacity - 10;
  return rest > shortfall ? static_cast<Word>(rest) : shortfall;
}

// The growth needed to hold Need characters; EIntOverflow when the block would pass 65535 bytes.
Word PPChar::NeedFor(std::size_t need) const {
  if (need > MaxLength) throw EIntOverflow();
  if (need <= FCapacity) return 0;
  const Word g = Growth(FCapacity, FDelta, static_cast<Word>(need - FCapacity));
  AddWord(AddWord(FCapacity, g), 1);
  return g;
}

// The text becomes the N characters at S, which may lie in the block. The old block is freed
// only after the copy; a buffer with a zero-capacity block always gets a fresh one.
void PPChar::Assign(const char* s, std::size_t n) {
  const Word g = NeedFor(n);
  if (g > 0 || FCapacity == 0) {
    const Word cap = static_cast<Word>(FCapacity + g);
    char* block = NewBlock(std::size_t{cap} + 1);
    if (n > 0) std::memcpy(block, s, n);
    delete[] FText;
    FText = block;
    FCapacity = cap;
  } else if (n > 0) {
    std::memmove(FText, s, n);
  }
  FText[n] = '\0';
  FLength = static_cast<Word>(n);
}

// Inserts the N (> 0) characters at S at Pos (<= FLength).
void PPChar::Splice(std::size_t pos, const char* s, std::size_t n) {
  const std::size_t need = std::size_t{FLength} + n;
  const Word g = NeedFor(need);
  if (g > 0) {
    const Word cap = static_cast<Word>(FCapacity + g);
    char* block = NewBlock(std::size_t{cap} + 1);
    if (pos > 0) std::memcpy(block, FText, pos);
    std::memcpy(block + pos, s, n);
    if (FLength > pos) std::memcpy(block + pos + n, FText + pos, FLength - pos);
    delete[] FText;
    FText = block;
    FCapacity = cap;
  } else {
    std::less<const char*> before;
    std::string copy;
    if (!before(s, FText) && before(s, FText + FCapacity + 1)) s = copy.assign(s, n).c_str();
    if (pos == FLength) {
      std::memcpy(FText + pos, s, n);
    } else {
      StrInsertAt(FText, s, pos);
    }
  }
  FText[need] = '\0';
  FLength = static_cast<Word>(need);
}

void PPChar::SetEmpty() {
  if (FText) FText[0] = '\0';
  FLength = 0;
}

const char* PPChar::SetText(const char* s) {
  Assign(s, SafeStrLen(s));
  return FText;
}

const char* PPChar::SetTextLen(const char* s, Word n) {
  Assign(s, s ? strnlen(s, n) : 0);
  return FText;
}

void PPChar::SetSubText(const char* s, Word start, Word count) {
  const std::size_t len = SafeStrLen(s);
  if (start >= len) {
    SetText(nullptr);
  } else if (std::size_t{start} + count >= len) {
    Assign(s + start, len - start);
  } else {
    Assign(s + start, count);
  }
}

// The text ends at a zero byte the string may hold, so that the length is that of the text.
const char* PPChar::SetString(const ShortString& s) {
  if (s.empty()) {
    Clear();
  } else {
    Assign(s.c_str(), SafeStrLen(s.c_str()));
  }
  return FText;
}

const char* PPChar::SetHexByte(Byte b) {
  const char digits[3] = {kHexDigits[b >> 4], kHexDigits[b & 15], '\0'};
  return SetText(digits);
}

const char* PPChar::SetHexWord(Word w) {
  SetHexByte(static_cast<Byte>(w >> 8));
  PPChar low;
  low.SetHexByte(static_cast<Byte>(w & 0xFF));
  return AppendBuffer(low);
}

const char* PPChar::SetHexLong(LongInt l) {
  const auto u = static_cast<std::uint32_t>(l);
  SetHexWord(static_cast<Word>(u >> 16));
  PPChar low;
  low.SetHexWord(static_cast<Word>(u & 0xFFFF));
  return AppendBuffer(low);
}

void PPChar::CopyFromControl(const IEditControl& control) {
  const std::string text = control.GetText();
  if (text.size() > MaxLength) throw EIntOverflow();
  SetText(text.c_str());
}

void PPChar::Clear() {
  delete[] FText;
  FText = nullptr;
  FCapacity = 0;
  FLength = 0;
}

const char* PPChar::Append(const char* s) {
  const std::size_t n = SafeStrLen(s);
  if (n > 0) Splice(FLength, s, n);
  return FText;
}

const char* PPChar::AppendBuffer(const PPChar& b) {
  return Append(b.Text());
}

// An empty S leaves the text as it is: the old text followed by nothing.
const char* PPChar::Prepend(const char* s) {
  if (FLength == 0) return SetText(s);
  const std::size_t n = SafeStrLen(s);
  if (n > 0) Splice(0, s, n);
  return FText;
}

const char* PPChar::InsertAt(const char* s, Word pos) {
  const std::size_t n = SafeStrLen(s);
  if (n > 0) Splice(pos < FLength ? pos : FLength, s, n);
  return FText;
}

void PPChar::DeleteAt(Word pos, Word count) {
  if (pos >= FLength) return;
  StrDeleteAt(FText, pos, count);
  FLength = std::size_t{pos} + count >= FLength ? pos : static_cast<Word>(FLength - count);
}

void PPChar::UpperCase() {
  for (Word i = 0; i < FLength; ++i) FText[i] = UpCaseChar(FText[i]);
}

void PPChar::TrimRight() {
  char ch;
  const Word last = LastNonBlank(ch);
  if (last == NotFound || last + 1 == FLength) return;
  FText[last + 1] = '\0';
  FLength = static_cast<Word>(last + 1);
}

void PPChar::TrimLeft() {
  char ch;
  const Word first = FirstNonBlank(ch);
  if (first == NotFound || first == 0) return;
  std::memmove(FText, FText + first, std::size_t{FLength} - first + 1);
  FLength = static_cast<Word>(FLength - first);
}

const char* PPChar::Trim() {
  TrimRight();
  TrimLeft();
  return FText;
}

// Left to right without rescanning inserted text: the hits are the non-overlapping occurrences
// in the old text. The result is built in one pass into a new block, so an overflow or a
// failed allocation leaves the buffer as it was.
const char* PPChar::ReplaceAll(const char* findS, const char* replaceS) {
  const std::string_view find(findS ? findS : "");
  const std::string_view repl(replaceS ? replaceS : "");
  const std::string_view text = View();
  if (find.empty()) return FText;
  std::size_t hits = 0;
  for (std::size_t p = text.find(find); p != text.npos; p = text.find(find, p + find.size()))
    ++hits;
  if (hits == 0) return FText;
  const std::size_t newLen = text.size() - hits * find.size() + hits * repl.size();
  const Word cap = static_cast<Word>(FCapacity + NeedFor(newLen));
  char* block = NewBlock(std::size_t{cap} + 1);
  char* out = block;
  std::size_t from = 0;
  for (std::size_t p = text.find(find); p != text.npos; p = text.find(find, from)) {
    out = std::copy(text.begin() + static_cast<std::ptrdiff_t>(from),
                    text.begin() + static_cast<std::ptrdiff_t>(p), out);
    out = std::copy(repl.begin(), repl.end(), out);
    from = p + find.size();
  }
  out = std::copy(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), out);
  *out = '\0';
  delete[] FText;
  FText = block;
  FCapacity = cap;
  FLength = static_cast<Word>(newLen);
  return FText;
}

bool PPChar::Find(const char* s, Word& pos) const {
  return FindFrom(s, 0, pos);
}

bool PPChar::FindFrom(const char* s, Word start, Word& pos) const {
  const std::size_t n = SafeStrLen(s);
  if (n == 0 || start >= FLength) return false;
  const std::size_t p = View().find(std::string_view(s, n), start);
  if (p == std::string_view::npos) return false;
  pos = static_cast<Word>(p);
  return true;
}

bool PPChar::FindCharFrom(char ch, Word start, Word& pos) const {
  if (start >= FLength) return false;
  const void* p = std::memchr(FText + start, ch, FLength - start);
  if (!p) return false;
  pos = static_cast<Word>(static_cast<const char*>(p) - FText);
  return true;
}

bool PPChar::FindLastChar(char ch, Word& pos) const {
  const std::size_t p = View().rfind(ch);
  if (p == std::string_view::npos) return false;
  pos = static_cast<Word>(p);
  return true;
}

bool PPChar::StartsWith(char ch) const {
  return FLength > 0 && FText[0] == ch;
}

Word PPChar::FirstNonBlank(char& ch) const {
  ch = '\0';
  for (Word i = 0; i < FLength; ++i) {
    if (FText[i] != ' ') {
      ch = FText[i];
      return i;
    }
  }
  return NotFound;
}

Word PPChar::LastNonBlank(char& ch) const {
  ch = '\0';
  for (Word i = FLength; i > 0; --i) {
    if (FText[i - 1] != ' ') {
      ch = FText[i - 1];
      return static_cast<Word>(i - 1);
    }
  }
  return NotFound;
}

// Reads in 2000-byte chunks. A zero byte would cut the text short, so such a file is refused,
// saying so; any error leaves the text empty.
bool PPChar::LoadFromFile(const ShortString& fileName, TFileStamp* stamp) {
  std::optional<TReadFile> file;
  try {
    file.emplace(fileName.view(), TReadFile::TIfRegular{});
  } catch (const EFOpenError&) {
    SetText(nullptr);
    ShowOpenError(fileName);
    return false;
  }
  if (!file->IsOpen()) return false;
  if (stamp) *stamp = file->Stamp();
  SetText(nullptr);
  // The file comes in one read into a buffer kept for the next, as long as the chunks that a
  // page too long is read in up to the one that shows it too long; the text is then stored
  // once, in a block of the page's length. A zero byte anywhere in what was read is refused
  // before the length.
  static constexpr std::size_t kLook = (MaxLength / kChunk + 1) * kChunk;
  static const std::unique_ptr<char[]> look(new char[kLook]);
  try {
    const std::size_t got = file->Read(look.get(), kLook);
    if (std::memchr(look.get(), '\0', got)) {
      SetEmpty();
      ShowZeroByteError(fileName);
      return false;
    }
    if (got > MaxLength) throw EIntOverflow();
    Assign(look.get(), got);
  } catch (...) {
    SetEmpty();
    throw;
  }
  return true;
}

void PPChar::SaveToFile(const ShortString& fileName) const {
  WriteFileReplacing(fileName.view(), View());
}

void PPChar::CopyToControl(IEditControl& control) const {
  control.SetText(View());
}
