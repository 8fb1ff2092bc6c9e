#pragma once
// A byte count as a short text: '0 Bytes', '1 Byte', '1.500 KB', '1.000 MB'.

#include "platform/core/shortstr.h"
#include "platform/core/types.h"

ShortString SizeText(LongInt size);
