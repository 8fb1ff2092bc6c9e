#pragma once
// The program's string table: messages 20001..20008 and the tag table 30000..30122.

#include "platform/core/shortstr.h"

// The entry of that number; the empty text when the table has none.
ShortString LoadStr(int id);
