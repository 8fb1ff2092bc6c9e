#pragma once
// Percent escapes in links, as browsers read and write them: "%20" stands for a blank and
// "%C3%A9" for the UTF-8 bytes of an accented letter. Names on the host are bytes, so a link's
// escapes are decoded into those bytes before its file is looked for, and a link the program
// writes has every byte that cannot stand in an address written as an escape.

#include <string>
#include <string_view>

// Link with each "%" and two hexadecimal digits turned into that byte; "%00" and a "%" without
// two digits after it stay as they are. Other bytes are kept.
std::string PercentDecoded(std::string_view link);
// True when Link holds an escape that PercentDecoded turns into a byte.
bool HasPercentEscape(std::string_view link);

// Name with every byte that an address cannot hold as it is (controls, blanks, bytes beyond
// ASCII, quotes, "<", ">", "`", "%", "#", "?", and in a stylesheet (Css) also "(", ")" and "\",
// which would end or escape an unquoted url()) written as "%XX". Letters, digits, "/", "." and
// the other marks of a path stay.
std::string PercentEncoded(std::string_view name, bool css = false);
