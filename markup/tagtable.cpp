/*
 * Reads a tag pair from two neighbouring string table entries.
 */
#include "markup/tagtable.h"

#include "platform/core/strtable.h"

TTagPair LoadTagPair(SmallInt n) {
  return {LoadStr(30000 + n), LoadStr(30000 + n + 1)};
}
