#pragma once
// Link rewriting: which local files a page links to, and writing a copy of a page (or of a
// stylesheet) elsewhere with those links rewritten for the new place (relative to it, or
// reduced to bare names for a flat upload directory).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/shortstr.h"
#include "platform/core/strlist.h"
#include "text/linkscan.h"
#include "text/linktarget.h"
#include "text/ppchar.h"

// Adds the tag texts of the file to Tags: the bytes between each "<" and the next ">" (or the
// end of the file), at most 255 of them, comments and CR/LF bytes kept; empty ones skipped.
// EInOutError when the file is missing or cannot be opened or read.
void ExtractTagsFromFile(const ShortString& fileName, TStringList& tags);

// Clears Results and fills it with the page's links (as JudgeLinkTargets) that name an existing
// local file seen from PageFile, addresses left out: as full local paths when Resolve, else as
// written ("#..." and "?..." parts included).
void CollectLinkedFiles(const ShortString& pageFile, const TStringList& tags, TStringList& results,
                        bool resolve);

// The part of Link after its last "/"; the whole link when it has none.
ShortString NameAfterLastSlash(const ShortString& link);

// The whole text of a page file; Stamp, when given, gets the file's stamp as it was opened.
// EInOutError when it cannot be read or holds a zero byte, EIntOverflow when it is too long for
// a page.
std::string ReadPageBytes(const ShortString& fileName, TFileStamp* stamp = nullptr);

// What the caller knows already of the references of a text: the link judged for a value (as
// JudgeLinkTarget would judge it now, its value equal ignoring case), or null.
using TKnownTargets = std::function<const TLinkTarget*(std::string_view value)>;

// Bytes, the text of the page SrcFile, with every reference (ForEachPageRef) to a present local
// file rewritten for DestFile as RelocatePage rewrites them; nothing is written. Known, when
// given, spares judging the values it knows. EIntOverflow when the text is too long for a page.
PPChar RelocatedText(const ShortString& srcFile, std::string_view bytes,
                     const ShortString& destFile, bool flat, const TKnownTargets& known = {});

// Writes the page SrcFile as DestFile with every reference to a present local file rewritten
// where it stands: relative to DestFile, spelled as the names are on disk, or (Flat) as the
// target's bare name in upper case; its "#..." or "?..." part stays, the blanks around it stay,
// and a name that cannot stand in an address as it is goes in percent-encoded. Under a local
// BASE the links stay and the BASE is written to name the same folder from DestFile (Flat: the
// page itself, so its bare names are read beside it); under an outside BASE nothing changes.
// DestFile takes SrcFile's date and time. EInOutError when SrcFile cannot be read (a zero byte
// in it included), EIntOverflow when it is too long for a page, EFCreateError when DestFile
// cannot be written; nothing is written then.
void RelocatePage(const ShortString& srcFile, const ShortString& destFile, bool flat);

// Css, the text of the stylesheet SrcFile, with every reference to a present local file reduced
// to its bare name in upper case for a flat copy, as RelocatePage does for a page; every other
// byte kept.
std::string FlatSheetText(const ShortString& srcFile, std::string_view css);
