#pragma once
// Filling the link box: every link target and every image of a page, each entry's text the
// target as the page writes it and its object the TLinkItem of its state.

#include <string_view>
#include <vector>

#include "model/linkitem.h"
#include "platform/core/shortstr.h"
#include "platform/ui/listbox.h"

class THTMPage;

// The state of a link target (Image false) or an image target (Image true), judged from the
// directory of PageFile: only "MAILTO:" (links) and "HTTP://" prefixes count as addresses,
// everything else is a local file looked for on the disk.
TLinkKind LinkKindOf(const ShortString& pageFile, const ShortString& target, bool image);

// Appends the entry (Text, LinkGlyphs[Kind]) to a fill of the link box; Text must outlive the
// fill.
void AddLink(std::vector<TListBox::TEntry>& entries, std::string_view text, TLinkKind kind);

// Empties LinkBox, then adds the page's link targets followed by its image targets.
void FillLinkBox(TListBox& linkBox, const THTMPage& page, const ShortString& pageFile);
