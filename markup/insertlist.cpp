/*
 * Formats a list as text lines and inserts them below the selection's last line in a single
 * replacement, moving the selection there and back.
 */
#include "markup/insertlist.h"

#include "platform/core/checked.h"

std::string ListLines(std::string_view kind, const std::vector<std::string>& entries,
                      std::string_view eol) {
  std::string out;
  out.append(eol).append("<").append(kind).append(">");
  for (const std::string& e : entries) out.append(eol).append("  <li> ").append(e);
  out.append(eol).append("</").append(kind).append(">");
  return out;
}

void InsertList(IEditControl& editor, std::string_view kind,
                const std::vector<std::string>& entries, std::string_view eol) {
  const Word start = editor.GetSelStart();
  const Word length = editor.GetSelLength();
  const std::string text = editor.GetText();
  // Searching from the selection's end, "ab\r\ncd" with the caret at 1 gives 2: the list goes
  // before that CR LF, which then ends its last line.
  const std::size_t lineEnd = text.find_first_of("\r\n", std::size_t{start} + length);
  editor.SetSelStart(ToWord(lineEnd == std::string::npos ? text.size() : lineEnd));
  try {
    editor.SetSelText(ListLines(kind, entries, eol));
  } catch (...) {
    editor.SetSelStart(start);
    editor.SetSelLength(length);
    throw;
  }
  editor.SetSelStart(start);
}
