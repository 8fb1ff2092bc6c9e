#pragma once
// Paths and addresses: converting between the links a page writes (SRC, HREF, BACKGROUND
// values) and the full DOS paths of the files they name, and the short-string helpers that
// conversion uses. Every result is a ShortString, so a longer one is cut to 255 characters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/shortstr.h"

// --- Short-string helpers (positions are 1-based) ---------------------------------------------

// The characters of S before / after the first occurrence of Delim; empty when Delim does not
// occur (an empty Delim never occurs).
ShortString TextBefore(std::string_view delim, std::string_view s);
ShortString TextAfter(std::string_view delim, std::string_view s);
// The part of S before its first "."; empty for a name without a dot.
ShortString BaseName(std::string_view s);
// Removes every occurrence of FindS from S, looking again from the start after each removal.
void DeleteAll(std::string_view findS, ShortString& s);
// Replaces the first occurrence of FindS in S by ReplaceS, if there is one.
void ReplaceFirst(ShortString& s, std::string_view findS, std::string_view replaceS);
// Repeats ReplaceFirst while FindS still occurs in S. A ReplaceS that holds FindS is replaced in
// one left-to-right pass instead, and a rewrite that would never settle stops after a bounded
// number of rounds, so the call always ends.
void ReplaceAllStr(ShortString& s, std::string_view findS, std::string_view replaceS);
// Exchanges the characters at positions I and J; nothing when either is outside S.
void SwapChars(ShortString& s, std::uint8_t i, std::uint8_t j);
// The last N characters of S (all of S when N is above its length).
ShortString RightStr(std::string_view s, std::uint8_t n);
// Six hexadecimal digits BBGGRR turned into RRGGBB (positions 1<->5, then 2<->6).
ShortString BgrToRgb(std::string_view s);

// --- Directories ------------------------------------------------------------------------------

// Appends "\" unless the path already ends in one; an empty path becomes "\".
void AddBackslash(ShortString& path);
// Deletes one trailing "\"; a path of exactly two characters then gets it back ('D:\' stays).
void RemoveBackslash(ShortString& path);

// --- Addresses ----------------------------------------------------------------------------------

// What a link names. A link that begins with a scheme (a letter, then letters, digits, "+", "-"
// or ".", then ":"; one letter before the ":" is a DOS drive) is an address: "MAILTO:" in any
// case a mail address, "FILE:" a file on this machine, any other scheme an outside address that
// no local file stands behind. A link that begins with two slashes ("//host/a.js", either slash
// also as "\") names a host, as browsers read it: an outside address too. Every other link
// names a local file.
enum class TAddressKind { Local, Mail, Outside };
TAddressKind AddressKindOf(std::string_view link);

// The part of a link that names a file: up to its first "#" (a place in the page) or "?" (a
// query). The rest is kept when the link is rewritten.
std::string_view LinkFilePart(std::string_view link);
// The place in a page that a link names: what follows its first "#"; empty when it names none.
std::string_view LinkPlace(std::string_view link);

// --- Links ------------------------------------------------------------------------------------

// An attribute value as a browser reads it: the character references "&amp;", "&quot;",
// "&lt;", "&gt;", "&apos;" and "&#N;" / "&#xN;" of a character below 128 become that character;
// any other "&" stays as it is.
std::string DecodeCharRefs(std::string_view value);

// The full local path of the file that Link's file part names, seen from the page PageFile, its
// character references decoded. The page's directory keeps its case; the link's part is in
// upper case (a to z). Reads
// "FILE:///D|/X/A.GIF" addresses, "FILE:///home/a.gif" addresses of the drive mapped to the host
// root, and relative links with "/" or "\" ("PICS/A.GIF", "\PICS\A.GIF", "../A.HTM").
ShortString ResolveLocalPath(std::string_view pageFile, std::string_view link);
// The same for a link's file part as it stands (a "#" or "?" in it is part of the name).
ShortString ResolveFilePart(std::string_view pageFile, std::string_view filePart);

// The link text by which PageFile refers to TargetFile: the bare name in the same directory,
// "PICS/A.GIF" below it, "../A.HTM" above it, otherwise a "FILE:///" address. Directories are
// compared in exact case.
ShortString MakeLinkPath(std::string_view pageFile, std::string_view targetFile);

// True when a file exists at ResolveLocalPath(PageFile, Link). A link that climbs above the
// root of its drive names no file.
bool LinkTargetExists(std::string_view pageFile, std::string_view link);
// The path Link resolves to from PageFile when a file is there; nothing otherwise.
std::optional<ShortString> ExistingLinkTarget(std::string_view pageFile, std::string_view link);
