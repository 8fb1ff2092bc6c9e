#pragma once
// Which character set a page's bytes are shown in. A page is UTF-8 when it starts with the
// UTF-8 byte order mark or declares UTF-8 in a META tag of its first 1,024 bytes
// ('<meta charset="utf-8">' or a Content-Type with 'charset=utf-8', in any case); every other
// page is Windows-1252. The bytes themselves are never converted.

#include <cstddef>
#include <string>
#include <string_view>

bool DeclaresUtf8(std::string_view page);

// The length (2 to 4) of the valid, shortest-form UTF-8 sequence for one code point beyond
// ASCII that starts at Text[I], with its code point in Cp; 0 when none starts there.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i, char32_t& cp);

// Appends the UTF-8 bytes of Cp (a code point up to U+10FFFF, not a surrogate).
void AppendUtf8(std::string& out, char32_t cp);

// The character Windows-1252 byte B stands for (byte 0 gives U+0000).
char16_t AnsiToChar(unsigned char b);
// The Windows-1252 byte of character C; -1 when the code page has no byte for it.
int CharToAnsi(char16_t c);

// Windows-1252 text as the bytes a page of the given character set holds: unchanged for a
// Windows-1252 page, each byte above 0x7F turned into its UTF-8 sequence for a UTF-8 page.
std::string AnsiToPageText(std::string_view ansi, bool utf8);
