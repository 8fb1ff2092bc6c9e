#pragma once
// Filling the link box: every link target and every image of a page, each entry's text the
// target as the page writes it and its object the TLinkItem of its state.

#include <functional>
#include <string_view>
#include <vector>

#include "model/linkitem.h"
#include "platform/core/shortstr.h"
#include "platform/ui/listbox.h"
#include "text/relink.h"

class THTMPage;

// Finds the project's page of a file, a path as ResolveLocalPath gives it; null when the file
// is no page of the project.
using TPageLookup = std::function<const THTMPage*(std::string_view path)>;

// The state of a link target (Image false) or an image target (Image true) judged as Target:
// "mailto:" is a mail address and any other scheme an outside address; a local file is there or
// missing. A link to a place ("#name") is judged against the anchors of the page it names: Page
// itself for a bare "#name", else the project's page that Pages finds; a file that is no page of
// the project is not looked into.
TLinkKind LinkKindOf(const TLinkTarget& target, bool image, const THTMPage* page,
                     const TPageLookup& pages);
// As above, the target judged from the directory of PageFile now, places not looked into.
TLinkKind LinkKindOf(const ShortString& pageFile, const ShortString& target, bool image);

// Appends the entry (Text, LinkGlyphs[Kind]) to a fill of the link box; Text must outlive the
// fill.
void AddLink(std::vector<TListBox::TEntry>& entries, std::string_view text, TLinkKind kind);

// Empties LinkBox, then adds the page's link targets followed by its image targets, each
// judged against the disk now; Pages finds the pages whose anchors a link names.
void FillLinkBox(TListBox& linkBox, const THTMPage& page, const ShortString& pageFile,
                 const TPageLookup& pages = {});
