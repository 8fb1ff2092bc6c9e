#pragma once
// Every link value of a page's text with the place where it stands: the values that the link
// box and the link collection read (HREF and SRC of every tag, BACKGROUND of BODY), found in
// the tag texts as ExtractTags cuts them (comments left out, at most 255 characters), each with
// its byte offset and line in the page.

#include <cstddef>
#include <functional>
#include <string_view>

struct TLinkValueAt {
  std::string_view attr;   // "HREF", "SRC" or "BACKGROUND"
  bool link = false;       // an HREF or a FRAME's SRC; otherwise an image or another file
  std::string_view value;  // trimmed, as the page writes it; valid during the call only
  std::size_t offset = 0;  // where the value starts in the page
  std::size_t line = 0;    // the 1-based line holding that offset (CR LF, LF or CR end a line)
};

// Calls Visit for each link value of Page, in the order of the page.
void ForEachLinkValue(std::string_view page, const std::function<void(const TLinkValueAt&)>& visit);
