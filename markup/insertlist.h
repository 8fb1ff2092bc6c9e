#pragma once
// Putting a whole HTML list into the editor pane on lines of its own.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/editcontrol.h"

// The list's lines: "<Kind>", "  <li> " and the entry for each entry, "</Kind>", each line
// begun with Eol, so that the whole goes right after the end of a line.
std::string ListLines(std::string_view kind, const std::vector<std::string>& entries,
                      std::string_view eol);

// Puts the list on new lines right below the text line that holds the end of the selection
// (the caret's line without one); that line stays as it was, also the last line of a text
// without a final line end. The caret then stands where the selection began, with no
// selection. One replacement: a list the control refuses (too long) changes nothing.
void InsertList(IEditControl& editor, std::string_view kind,
                const std::vector<std::string>& entries, std::string_view eol);
