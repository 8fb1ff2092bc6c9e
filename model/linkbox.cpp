#include "model/linkbox.h"

#include <vector>

#include "model/htmpage.h"
#include "platform/core/strlist.h"
#include "platform/ui/listbox.h"
#include "text/paths.h"

TLinkKind LinkKindOf(const ShortString& pageFile, const ShortString& target, bool image) {
  if (!image && StartsTextAZ("MAILTO:", target)) return lkMail;
  if (StartsTextAZ("HTTP://", target)) return image ? lkImageExternal : lkLinkExternal;
  const bool exists = LinkTargetExists(pageFile, target);
  if (image) return exists ? lkImageOk : lkImageMissing;
  return exists ? lkLinkOk : lkLinkMissing;
}

void AddLink(std::vector<TListBox::TEntry>& entries, std::string_view text, TLinkKind kind) {
  entries.push_back({text, LinkGlyphs[static_cast<std::size_t>(kind)]});
}

namespace {

// Each target's entry; the texts point into Targets.
void AppendEntries(std::vector<TListBox::TEntry>& entries, const TStringList& targets,
                   const ShortString& pageFile, bool image) {
  for (const ShortString& v : targets) AddLink(entries, v.view(), LinkKindOf(pageFile, v, image));
}

}  // namespace

void FillLinkBox(TListBox& linkBox, const THTMPage& page, const ShortString& pageFile) {
  linkBox.Clear();
  TStringList links;
  TStringList images;
  page.CollectLinks(links);
  page.CollectImages(images);
  std::vector<TListBox::TEntry> entries;
  entries.reserve(links.Count() + images.Count());
  AppendEntries(entries, links, pageFile, false);
  AppendEntries(entries, images, pageFile, true);
  linkBox.AddEntries(entries, page.IsUtf8());
}
