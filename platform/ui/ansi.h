#pragma once
// Windows-1252 text <-> Qt strings. Every byte 1..255 maps to one character and back; the five
// bytes the code page leaves unassigned map to U+0081, U+008D, U+008F, U+0090 and U+009D.

#include <QString>
#include <string>
#include <string_view>

// The character byte B stands for (byte 0 gives U+0000).
char16_t AnsiToChar(unsigned char b);
// The byte of character C; -1 when Windows-1252 has no byte for it.
int CharToAnsi(char16_t c);

QString FromAnsi(std::string_view bytes);
// Characters without a byte become the character reference "&#N;" (N the code point, in
// decimal, a surrogate pair counting as one).
std::string ToAnsi(const QString& text);
