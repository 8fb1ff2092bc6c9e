#pragma once
// PPChar: one null-terminated text of up to 65534 characters in a single heap block that grows
// on demand, by exactly the shortfall, and never shrinks. Positions are 0-based 16-bit offsets.
// A change that would overflow (EIntOverflow) or cannot get memory (EOutOfMemory) leaves the
// buffer as it was. Sources may point into the buffer's own text.

#include <cstdint>
#include <string_view>

#include "platform/core/editcontrol.h"
#include "platform/core/shortstr.h"
#include "platform/core/types.h"

struct TFileStamp;

// Why a file with a zero byte is not loaded, followed by a line break and the file's name.
inline constexpr std::string_view kZeroByteText =
    "The file holds a zero byte, which a page cannot hold, so it is not loaded:";

class PPChar {
 public:
  static constexpr Word NotFound = 65535;
  static constexpr Word MaxLength = 65534;

  PPChar() = default;
  static PPChar CreateFromText(const char* s);
  static PPChar CreateFromString(const ShortString& s);
  PPChar(PPChar&& other) noexcept;
  PPChar& operator=(PPChar&& other) noexcept;
  PPChar(const PPChar&) = delete;
  PPChar& operator=(const PPChar&) = delete;
  virtual ~PPChar();

  // --- Reading
  Word Length() const { return FLength; }
  // Null for a buffer without a block.
  const char* Text() const { return FText; }
  std::string_view View() const { return FText ? std::string_view(FText, FLength) : ""; }
  // The first 255 characters.
  ShortString AsString() const;
  // Characters that fit in the block, not counting the terminator.
  Word Capacity() const { return FCapacity; }

  // --- Replacing the whole text
  // Null or empty S gives the empty text, in a block.
  const char* SetText(const char* s);
  // The first N characters of S (all of S when N is at least its length).
  const char* SetTextLen(const char* s, Word n);
  // Characters Start .. Start+Count-1 of S, cut at its end; empty when Start is past it.
  void SetSubText(const char* s, Word start, Word count);
  // An empty S frees the block.
  const char* SetString(const ShortString& s);
  const char* SetHexByte(Byte b);
  const char* SetHexWord(Word w);
  const char* SetHexLong(LongInt l);
  // The control's whole text; EIntOverflow when it is longer than 65534.
  void CopyFromControl(const IEditControl& control);
  void Clear();

  // --- Changing in place
  const char* Append(const char* s);
  const char* AppendBuffer(const PPChar& b);
  const char* Prepend(const char* s);
  // Pos at or past the end appends.
  const char* InsertAt(const char* s, Word pos);
  void DeleteAt(Word pos, Word count);
  // Only a to z change case.
  void UpperCase();
  // Only the space (32) is blank; a text of spaces only is left as it is.
  void TrimRight();
  void TrimLeft();
  const char* Trim();
  // Every occurrence of FindS, left to right, without rescanning what was put in.
  const char* ReplaceAll(const char* findS, const char* replaceS);

  // --- Searching (case-sensitive)
  bool Find(const char* s, Word& pos) const;
  bool FindFrom(const char* s, Word start, Word& pos) const;
  bool FindCharFrom(char ch, Word start, Word& pos) const;
  bool FindLastChar(char ch, Word& pos) const;
  bool StartsWith(char ch) const;
  // Offset of the first / last character that is not a space, or NotFound.
  Word FirstNonBlank(char& ch) const;
  Word LastNonBlank(char& ch) const;

  // --- Files and controls
  // False without a word when the file is missing. A file that cannot be opened shows "Could
  // not open file: ", one that holds a zero byte kZeroByteText; either gives false with the text
  // empty.
  // Stamp, when given, receives the file's stamp as it was opened.
  bool LoadFromFile(const ShortString& fileName, TFileStamp* stamp = nullptr);
  // Writes exactly Length() bytes; EFCreateError when the file cannot be written.
  void SaveToFile(const ShortString& fileName) const;
  void CopyToControl(IEditControl& control) const;

  // Growth of a block of Capacity characters that lacks Shortfall, with the step Delta: the
  // shortfall, or the step when that is larger and still fits.
  static Word Growth(Word capacity, Word delta, Word shortfall);

 private:
  void Assign(const char* s, std::size_t n);
  void Splice(std::size_t pos, const char* s, std::size_t n);
  Word NeedFor(std::size_t need) const;
  void SetEmpty();

  char* FText = nullptr;
  Word FCapacity = 0;
  Word FLength = 0;
  Word FDelta = 0;
};
