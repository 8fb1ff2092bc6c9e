#pragma once
// The tag table: the pairs of opening and closing texts the tag buttons insert, kept in the
// string table from 30000 on. Pair n is entry 30000 + n (opening) and 30000 + n + 1 (closing).

#include "platform/core/shortstr.h"
#include "platform/core/types.h"

struct TTagPair {
  ShortString open;
  ShortString close;  // empty for a tag without a closing text, such as "<br>"
};

// Pair N, read from the string table on every call; a text the table lacks is empty.
TTagPair LoadTagPair(SmallInt n);
