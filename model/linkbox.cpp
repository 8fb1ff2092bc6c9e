#include "model/linkbox.h"

#include <vector>

#include "model/htmpage.h"
#include "platform/core/strlist.h"
#include "platform/ui/listbox.h"
#include "text/paths.h"

namespace {

// A link's file is there; false when the place it names in that page is missing.
bool PlaceFound(const TLinkTarget& target, const THTMPage* page, const TPageLookup& pages) {
  const std::string_view place = LinkPlace(target.value.view());
  if (place.empty()) return true;
  if (!target.path.empty()) page = pages ? pages(target.path.view()) : nullptr;
  return !page || page->HasAnchor(place);
}

}  // namespace

TLinkKind LinkKindOf(const TLinkTarget& target, bool image, const THTMPage* page,
                     const TPageLookup& pages) {
  switch (target.kind) {
    case TAddressKind::Mail:
      return lkMail;
    case TAddressKind::Outside:
      return image ? lkImageExternal : lkLinkExternal;
    case TAddressKind::Local:
      break;
  }
  if (image) return target.Exists() ? lkImageOk : lkImageMissing;
  // A link to a place in the page itself ("#top", "?q") names the page, which is there.
  const bool there = target.path.empty() || target.Exists();
  return there && PlaceFound(target, page, pages) ? lkLinkOk : lkLinkMissing;
}

TLinkKind LinkKindOf(const ShortString& pageFile, const ShortString& target, bool image) {
  return LinkKindOf(JudgeLinkTarget(pageFile, target), image, nullptr, {});
}

void AddLink(std::vector<TListBox::TEntry>& entries, std::string_view text, TLinkKind kind) {
  entries.push_back({text, LinkGlyphs[static_cast<std::size_t>(kind)]});
}

namespace {

// Each target's entry; the texts point into Targets.
void AppendEntries(std::vector<TListBox::TEntry>& entries, const TStringList& targets,
                   const THTMPage& page, const TLinkBase& base, const TPageLookup& pages,
                   bool image) {
  for (const ShortString& v : targets)
    AddLink(entries, v.view(), LinkKindOf(JudgeLinkTarget(base, v), image, &page, pages));
}

}  // namespace

void FillLinkBox(TListBox& linkBox, const THTMPage& page, const ShortString& pageFile,
                 const TPageLookup& pages) {
  linkBox.Clear();
  TStringList links;
  TStringList images;
  page.CollectLinks(links);
  page.CollectImages(images);
  std::vector<TListBox::TEntry> entries;
  entries.reserve(links.Count() + images.Count());
  const TLinkBase base = LinkBaseOf(pageFile, page.Base().view());
  AppendEntries(entries, links, page, base, pages, false);
  AppendEntries(entries, images, page, base, pages, true);
  linkBox.AddEntries(entries, page.IsUtf8());
}
