#pragma once
// Fixed-width integer names used throughout the engine, after the 16-bit platform's own.

#include <cstdint>

using Byte = std::uint8_t;
using Word = std::uint16_t;
using SmallInt = std::int16_t;
using LongInt = std::int32_t;
