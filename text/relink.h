#pragma once
// Link rewriting: which local files a page links to, and writing a copy of a page elsewhere
// with those links rewritten for the new place (relative to it, or reduced to bare names for a
// flat upload directory).

#include <string_view>

#include "platform/core/shortstr.h"
#include "platform/core/strlist.h"
#include "text/ppchar.h"

// Adds the tag texts of the file to Tags: the bytes between each "<" and the next ">" (or the
// end of the file), at most 255 of them, comments and CR/LF bytes kept; empty ones skipped.
// EInOutError when the file is missing or cannot be opened or read.
void ExtractTagsFromFile(const ShortString& fileName, TStringList& tags);

// Clears Results and fills it with the page's links (BODY BACKGROUND, then SRC and HREF of any
// tag, quoted values, no two alike ignoring case) that are neither "MAILTO:" nor "HTTP://" and
// name an existing file seen from PageFile: as full local paths when Resolve, else as written.
void CollectLinkedFiles(const ShortString& pageFile, const TStringList& tags, TStringList& results,
                        bool resolve);

// The part of Link after its last "/"; the whole link when it has none.
ShortString NameAfterLastSlash(const ShortString& link);

// Bytes, the text of the page SrcFile, with every local, present link rewritten for DestFile
// as RelocatePage rewrites them; nothing is written. EIntOverflow when the text is too long for
// a page.
PPChar RelocatedText(const ShortString& srcFile, std::string_view bytes,
                     const ShortString& destFile, bool flat);

// Writes the page SrcFile as DestFile with every local, present link rewritten: relative to
// DestFile, spelled as the names are on disk, or (Flat) as the target's bare name in upper case.
// DestFile takes SrcFile's date and time. EInOutError when SrcFile cannot be read (a zero byte
// in it included), EIntOverflow when it is too long for a page, EFCreateError when DestFile
// cannot be written; nothing is written then.
void RelocatePage(const ShortString& srcFile, const ShortString& destFile, bool flat);
