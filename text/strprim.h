#pragma once
// The engine's primitives on plain null-terminated texts. A null pointer is the empty text.

#include <cstddef>

// 0 for a null or empty P, else the length of P.
std::size_t SafeStrLen(const char* p);

// Copies Src (the empty text when Src is null) to Dest; the two may overlap. Returns Dest.
char* SafeStrCopy(char* dest, const char* src);

// Inserts Src into the text Dest at Pos (at its end when Pos is past it). Dest must have room
// for both texts and the terminator; Src must not point into Dest. Returns Dest.
char* StrInsertAt(char* dest, const char* src, std::size_t pos);

// Deletes Count characters of P from Pos; cuts the text at Pos when that runs past its end,
// and changes nothing when Pos is at or past the end. Returns P.
char* StrDeleteAt(char* p, std::size_t pos, std::size_t count);
