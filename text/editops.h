#pragma once
// The editor pane operations the tag buttons, the link box and the list dialog use.

#include <string_view>

#include "platform/core/editcontrol.h"
#include "platform/core/shortstr.h"

// Puts OpenTag and CloseTag around the selection, in one replacement: a text that the control
// refuses (too long) leaves it as it was. The old selection is selected again inside them;
// with no selection the caret ends between the two. Tags of any length go in whole.
void WrapSelection(IEditControl& edit, std::string_view openTag, std::string_view closeTag);

// Selection start and length become 0.
void CaretToStart(IEditControl& edit);

// Selects the next occurrence of S after the selection, ignoring the case of a to z, and gives
// true. Nothing changes when there is none or S is empty (false): no wrap-around.
bool FindNextInEdit(IEditControl& edit, const ShortString& s);

// Selects the next place after the selection where the text names Link as an attribute value,
// ignoring the case of a to z: in double quotes or in single quotes (the quotes selected with
// it), or bare after "=" and before a blank or ">", or as any other reference of the page
// (ForEachPageRef: a URL of a SRCSET, a url() in CSS). Nothing changes when none follows.
void FindNextLinkInEdit(IEditControl& edit, const ShortString& link);

// Replaces every occurrence of FindS from the selection onwards (the selection itself first
// when it equals FindS exactly). Replaced text is never searched again. The replacements are
// one change of the text, after which the caret stands behind the last of them; with no
// occurrence nothing changes.
void ReplaceAllInEdit(IEditControl& edit, const ShortString& findS, const ShortString& replaceS);

// The same, but the selection counts as an occurrence when it equals FindS ignoring the case
// of a to z, as the search does: what Find Next selected is replaced first.
void ReplaceAllFromSelection(IEditControl& edit, const ShortString& findS,
                             const ShortString& replaceS);
