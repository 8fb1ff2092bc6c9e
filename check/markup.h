#pragma once
// The markup check of a page: an HTML checker (libtidy) reads the page's text in memory and says
// what is wrong with its markup, each message at its line and column. The page is only read.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What the markup check reports: nothing, the checker's errors, or its errors and warnings (an
// unclosed or misnested element is a warning).
enum class TMarkupChoice { Off, Errors, ErrorsAndWarnings };

enum class TMarkupLevel { Error, Warning };

struct TMarkupMessage {
  std::size_t line = 0;    // 1-based; CR LF, LF or CR end a line
  std::size_t column = 0;  // 1-based, in characters of the page's character set
  TMarkupLevel level = TMarkupLevel::Warning;
  std::string text;  // the checker's message in English, as UTF-8

  bool operator==(const TMarkupMessage&) const = default;
};

// Every error and warning of Page, in the order of the text. Its bytes are read as UTF-8 when
// the page declares it (DeclaresUtf8), otherwise as Windows-1252. A message about the page as a
// whole stands at line 1, column 1.
std::vector<TMarkupMessage> CheckMarkup(std::string_view page);

// Whether Choice reports Message.
bool Reports(TMarkupChoice choice, const TMarkupMessage& message);

// "error: ..." or "warning: ...".
std::string MarkupText(const TMarkupMessage& message);

// CheckMarkup of each page, on up to Threads threads at once (0: as many as the machine has
// processors); the result of page I at index I.
std::vector<std::vector<TMarkupMessage>> CheckMarkupOfPages(
    const std::vector<std::string_view>& pages, unsigned threads = 0);
