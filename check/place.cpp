/*
 * Turns a line and column into a byte offset by walking the page forward and remembering where the
 * last call ended, so a sorted list of messages costs about one pass.
 */
#include "check/place.h"

#include <algorithm>

#include "platform/core/charset.h"

// A byte order mark stands before the first column.
TPlaceFinder::TPlaceFinder(std::string_view page) : page_(page), utf8_(DeclaresUtf8(page)) {
  if (page.starts_with("\xEF\xBB\xBF")) lineStart_ = at_ = 3;
}

std::size_t TPlaceFinder::OffsetOf(std::size_t line, std::size_t column) {
  while (line_ < line && lineStart_ < page_.size()) {
    const std::size_t end = page_.find_first_of("\r\n", lineStart_);
    // A CR LF pair is one line end of two bytes; a lone CR or LF is one byte.
    lineStart_ = end == std::string_view::npos ? page_.size()
                                               : end + (page_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    ++line_;
    column_ = 1;
    at_ = lineStart_;
  }
  if (line_ < line) return page_.size();
  // A smaller column on the same line is counted again from the line's start.
  if (column < column_) column_ = 1, at_ = lineStart_;
  for (; column_ < column && at_ < page_.size(); ++column_) {
    if (page_[at_] == '\r' || page_[at_] == '\n') break;
    char32_t cp = 0;
    const std::size_t n = utf8_ ? Utf8SequenceAt(page_, at_, cp) : 0;
    // Bytes that form no UTF-8 sequence count as one character each, so the walk moves on.
    at_ += n ? n : 1;
  }
  return at_;
}

std::string_view TagAt(std::string_view page, std::size_t offset, std::size_t maxLength) {
  if (offset >= page.size() || page[offset] != '<') return {};
  const std::size_t close = page.find('>', offset);
  const std::size_t end = close == std::string_view::npos ? page.size() : close + 1;
  return page.substr(offset, std::min(end - offset, maxLength));
}
