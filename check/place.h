#pragma once
// Where the lines and columns that a check reports stand in a page's bytes, and what to select
// there.

#include <cstddef>
#include <string_view>

// Finds lines and columns forward through a page: each line asked for is at or after the one
// before. Lines and columns are 1-based, the column counted in characters of the page's
// character set (DeclaresUtf8), as the markup check counts it.
class TPlaceFinder {
 public:
  explicit TPlaceFinder(std::string_view page);
  // The byte offset of Line and Column: the end of that line when it is shorter, the end of the
  // page when it has fewer lines.
  std::size_t OffsetOf(std::size_t line, std::size_t column);

 private:
  std::string_view page_;
  bool utf8_;
  std::size_t line_ = 1;
  std::size_t lineStart_ = 0;
  std::size_t column_ = 1;  // the column at at_, on line line_
  std::size_t at_ = 0;
};

// The tag that starts at Offset, from its "<" to its ">" (at most MaxLength bytes of it); empty
// when no tag starts there.
std::string_view TagAt(std::string_view page, std::size_t offset, std::size_t maxLength);
