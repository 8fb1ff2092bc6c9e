#pragma once
// The editor pane operations the tag buttons, the link box and the list dialog use.

#include "platform/core/editcontrol.h"
#include "platform/core/shortstr.h"

// Puts OpenTag and CloseTag around the selection. The old selection is selected again inside
// them; with no selection the caret ends between the two.
void WrapSelection(IEditControl& edit, const ShortString& openTag, const ShortString& closeTag);

// Selection start and length become 0.
void CaretToStart(IEditControl& edit);

// Selects the next occurrence of S after the selection, ignoring the case of a to z. Nothing
// changes when there is none or S is empty: no wrap-around.
void FindNextInEdit(IEditControl& edit, const ShortString& s);

// Selects the next place after the selection where the text names Link as an attribute value,
// ignoring the case of a to z: in double quotes or in single quotes (the quotes selected with
// it), or bare after "=" and before a blank or ">". Nothing changes when none follows.
void FindNextLinkInEdit(IEditControl& edit, const ShortString& link);

// Replaces every occurrence of FindS from the selection onwards (the selection itself first
// when it equals FindS exactly). Replaced text is never searched again.
void ReplaceAllInEdit(IEditControl& edit, const ShortString& findS, const ShortString& replaceS);
