#pragma once
// Checked arithmetic: a result outside the range raises EIntOverflow instead of wrapping.

#include <limits>
#include <utility>

#include "platform/core/errors.h"
#include "platform/core/types.h"

// Any integer value as a Word; EIntOverflow when it lies outside 0..65535.
template <typename T>
constexpr Word ToWord(T v) {
  if (!std::in_range<Word>(v)) throw EIntOverflow();
  return static_cast<Word>(v);
}

// Any integer value as a SmallInt; EIntOverflow when it lies outside -32768..32767.
template <typename T>
constexpr SmallInt ToSmallInt(T v) {
  if (!std::in_range<SmallInt>(v)) throw EIntOverflow();
  return static_cast<SmallInt>(v);
}

// a + b as a Word; EIntOverflow beyond 65535. Each operand is checked first, so that a huge
// operand (a negative number converted, say) cannot wrap the sum back into range.
constexpr Word AddWord(unsigned long a, unsigned long b) {
  if (a > std::numeric_limits<Word>::max() || b > std::numeric_limits<Word>::max())
    throw EIntOverflow();
  return static_cast<Word>(ToWord(a + b));
}

// a - b as a Word; EIntOverflow below 0.
constexpr Word SubWord(unsigned long a, unsigned long b) {
  if (b > a || a > std::numeric_limits<Word>::max()) throw EIntOverflow();
  return static_cast<Word>(a - b);
}

// a + b as a LongInt (32-bit signed); EIntOverflow outside its range.
constexpr LongInt AddLongInt(long long a, long long b) {
  if (!std::in_range<LongInt>(a) || !std::in_range<LongInt>(b)) throw EIntOverflow();
  const long long sum = a + b;
  if (!std::in_range<LongInt>(sum)) throw EIntOverflow();
  return static_cast<LongInt>(sum);
}
