#pragma once
// Windows-1252 text <-> Qt strings. Every byte 1..255 maps to one character and back; the five
// bytes the code page leaves unassigned map to U+0081, U+008D, U+008F, U+0090 and U+009D.

#include <QString>
#include <string>
#include <string_view>

#include "platform/core/charset.h"

QString FromAnsi(std::string_view bytes);
// Characters without a byte become the character reference "&#N;" (N the code point, in
// decimal, a surrogate pair counting as one).
std::string ToAnsi(const QString& text);

// Page text as characters: for a UTF-8 page each valid UTF-8 sequence is its character and
// every other byte its Windows-1252 character; a Windows-1252 page is FromAnsi.
QString FromPageText(std::string_view bytes, bool utf8);
// A DOS path (or a text naming one) as characters: the host's names are UTF-8, so each valid
// UTF-8 sequence is its character and every other byte its Windows-1252 character.
QString FromDosPath(std::string_view path);
// Characters as page text: UTF-8 for a UTF-8 page (a lone surrogate becomes U+FFFD), ToAnsi
// for a Windows-1252 page.
std::string ToPageText(const QString& text, bool utf8);
