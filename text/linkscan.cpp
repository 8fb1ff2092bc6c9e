#include "text/linkscan.h"

#include <array>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/shortstr.h"
#include "text/scan.h"

namespace {

// The tags whose attributes name more than HREF, SRC, BACKGROUND and STYLE.
enum class TTagClass { Other, Anchor, Base, Link, Img, Source, Object, Video, Frame, Style };

// True when Name is Upper (in upper case) ignoring the case of a to z; the lengths first.
constexpr bool IsName(std::string_view name, std::string_view upper) {
  if (name.size() != upper.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (UpCaseChar(name[i]) != upper[i]) return false;
  return true;
}

// Most tags are told by their first letter alone.
TTagClass ClassOf(std::string_view name) {
  if (name.size() == 1) return UpCaseChar(name[0]) == 'A' ? TTagClass::Anchor : TTagClass::Other;
  if (name.size() < 3 || name.size() > 6) return TTagClass::Other;
  switch (UpCaseChar(name[0])) {
    case 'B':
      return IsName(name, "BASE") ? TTagClass::Base : TTagClass::Other;
    case 'L':
      return IsName(name, "LINK") ? TTagClass::Link : TTagClass::Other;
    case 'I':
      return IsName(name, "IMG")      ? TTagClass::Img
             : IsName(name, "IFRAME") ? TTagClass::Frame
                                      : TTagClass::Other;
    case 'S':
      return IsName(name, "SOURCE")  ? TTagClass::Source
             : IsName(name, "STYLE") ? TTagClass::Style
                                     : TTagClass::Other;
    case 'O':
      return IsName(name, "OBJECT") ? TTagClass::Object : TTagClass::Other;
    case 'V':
      return IsName(name, "VIDEO") ? TTagClass::Video : TTagClass::Other;
    case 'F':
      return IsName(name, "FRAME") ? TTagClass::Frame : TTagClass::Other;
    default:
      return TTagClass::Other;
  }
}

std::string_view TagName(std::string_view tag) {
  std::size_t end = 0;
  while (end < tag.size() && !IsBlankChar(tag[end])) ++end;
  return tag.substr(0, end);
}

// The attribute that only this class of tag reads besides the four every tag has.
std::string_view ExtraAttr(TTagClass cls) {
  switch (cls) {
    case TTagClass::Img:
    case TTagClass::Source:
      return "SRCSET";
    case TTagClass::Object:
      return "DATA";
    case TTagClass::Video:
      return "POSTER";
    case TTagClass::Link:
      return "REL";
    default:
      return {};
  }
}

// True when a REL value holds the word "stylesheet" in any case.
bool NamesStylesheet(std::string_view rel) {
  for (std::size_t i = 0; i < rel.size();) {
    while (i < rel.size() && IsBlankChar(rel[i])) ++i;
    std::size_t end = i;
    while (end < rel.size() && !IsBlankChar(rel[end])) ++end;
    if (SameTextAZ(rel.substr(i, end - i), "STYLESHEET")) return true;
    i = end;
  }
  return false;
}

// One URL of a SRCSET at its place.
void VisitSrcset(std::string_view set, std::size_t offset, char quote, TRefSink visit) {
  std::size_t i = 0;
  while (i < set.size()) {
    while (i < set.size() && (IsBlankChar(set[i]) || set[i] == ',')) ++i;
    if (i >= set.size()) return;
    const std::size_t start = i;
    while (i < set.size() && !IsBlankChar(set[i])) ++i;
    std::string_view url = set.substr(start, i - start);
    const bool ended = url.back() == ',';  // "a.jpg," has no descriptors
    while (!url.empty() && url.back() == ',') url.remove_suffix(1);
    if (!url.empty())
      visit(TLinkValueAt{TRefKind::Srcset, false, false, url, offset + start, 0, quote});
    if (ended) continue;
    for (int depth = 0; i < set.size(); ++i) {  // the descriptors, up to the next ","
      if (set[i] == '(') ++depth;
      if (set[i] == ')') --depth;
      if (set[i] == ',' && depth <= 0) break;
    }
  }
}

struct TFound {
  TAttrValue at;
  std::size_t name = 0;  // index into the names read
};

}  // namespace

int RefGroup(TRefKind kind) {
  switch (kind) {
    case TRefKind::Background:
      return 0;
    case TRefKind::Href:
      return 2;
    default:
      return 1;
  }
}

namespace {

// The references of the tag text T of class Cls; its anchors (ID, and NAME of an A) go to
// Anchors when given.
void ReadTag(std::string_view t, TTagClass cls, std::size_t tagOffset, TRefSink visit,
             TBaseAt* base, std::vector<std::string_view>* anchors) {
  enum { kHref, kSrc, kBackground, kStyle, kExtra, kCount, kId = kCount, kName, kNames };
  const std::array<std::string_view, kNames> names = {
      "HREF",
      "SRC",
      "BACKGROUND",
      "STYLE",
      ExtraAttr(cls),
      anchors ? "ID" : "",
      anchors && cls == TTagClass::Anchor ? "NAME" : ""};
  std::array<std::optional<TAttrValue>, kNames> values;
  FindAttrValues(t, names, values);
  if (anchors)
    for (const std::size_t k : {kId, kName})
      if (values[k]) anchors->push_back(TrimmedValue(t.substr(values[k]->pos, values[k]->len)));
  if (cls == TTagClass::Base) {
    if (base && !base->found && values[kHref]) {
      const std::string_view v = TrimmedValue(t.substr(values[kHref]->pos, values[kHref]->len));
      if (!v.empty())
        *base = {v, tagOffset + static_cast<std::size_t>(v.data() - t.data()), values[kHref]->quote,
                 true};
    }
    return;
  }
  const bool sheet = cls == TTagClass::Link && values[kExtra] &&
                     NamesStylesheet(t.substr(values[kExtra]->pos, values[kExtra]->len));
  // The attributes in the order they stand in the tag.
  std::array<TFound, kCount> found{};
  std::size_t n = 0;
  for (std::size_t k = 0; k < kCount; ++k)
    if (values[k] && !(k == kExtra && cls == TTagClass::Link)) found[n++] = {*values[k], k};
  for (std::size_t i = 1; i < n; ++i)  // at most five: an insertion sort
    for (std::size_t j = i; j > 0 && found[j].at.pos < found[j - 1].at.pos; --j)
      std::swap(found[j], found[j - 1]);
  for (std::size_t i = 0; i < n; ++i) {
    const TAttrValue& a = found[i].at;
    const std::string_view raw = t.substr(a.pos, a.len);
    const std::size_t at = tagOffset + a.pos;
    if (found[i].name == kStyle) {
      ForEachCssRef(raw, at, visit);
      continue;
    }
    if (found[i].name == kExtra && (cls == TTagClass::Img || cls == TTagClass::Source)) {
      VisitSrcset(raw, at, a.quote, visit);
      continue;
    }
    const std::string_view value = TrimmedValue(raw);
    if (value.empty()) continue;
    TLinkValueAt ref{TRefKind::Href,
                     false,
                     false,
                     value,
                     at + static_cast<std::size_t>(value.data() - raw.data()),
                     0,
                     a.quote};
    switch (found[i].name) {
      case kHref:
        ref.link = true;
        ref.sheet = sheet;
        break;
      case kSrc:
        ref.link = cls == TTagClass::Frame;
        ref.kind = ref.link ? TRefKind::FrameSrc : TRefKind::Src;
        break;
      case kBackground:
        ref.kind = TRefKind::Background;
        break;
      default:
        ref.kind = cls == TTagClass::Object ? TRefKind::Data : TRefKind::Poster;
        break;
    }
    visit(ref);
  }
}

}  // namespace

void ForEachTagRef(std::string_view t, std::size_t tagOffset, TRefSink visit, TBaseAt* base) {
  if (t.find('=') == std::string_view::npos) return;  // no attribute with a value
  ReadTag(t, ClassOf(TagName(t)), tagOffset, visit, base, nullptr);
}

namespace {

// Where the comment that opens at Open ("<!--") ends: after its "-->"; "<!-->" and "<!--->"
// end at once. The end of the page when it never closes.
std::size_t CommentEnd(std::string_view page, std::size_t open) {
  const std::size_t body = open + 4;
  if (page.compare(body, 1, ">") == 0) return body + 1;
  if (page.compare(body, 2, "->") == 0) return body + 2;
  const std::size_t close = page.find("-->", body);
  return close == std::string_view::npos ? page.size() : close + 3;
}

// Where the tag text from From on ends: at the next ">"; npos when there is none. Valued tells
// whether an "=" stands before it. Tags are short: one pass over the bytes costs less than two
// searches.
std::size_t TagClose(std::string_view page, std::size_t from, bool& valued) {
  for (std::size_t i = from; i < page.size(); ++i) {
    if (page[i] == '>') return i;
    valued = valued || page[i] == '=';
  }
  return std::string_view::npos;
}

// Where the STYLE block that starts at From ends: at its "</style", in any case.
std::size_t StyleEnd(std::string_view page, std::size_t from) {
  for (std::size_t p = page.find("</", from); p != std::string_view::npos;
       p = page.find("</", p + 2))
    if (StartsTextAZ("STYLE", page.substr(p + 2, 5))) return p;
  return page.size();
}

}  // namespace

void ForEachPageRef(std::string_view page, TRefSink visit, TBaseAt* base,
                    std::vector<std::string_view>* anchors) {
  for (std::size_t start = 0;;) {
    const std::size_t open = page.find('<', start);
    if (open == std::string_view::npos) return;
    if (open + 3 < page.size() && page[open + 1] == '!' && page[open + 2] == '-' &&
        page[open + 3] == '-') {
      start = CommentEnd(page, open);
      continue;
    }
    bool valued = false;
    const std::size_t close = TagClose(page, open + 1, valued);
    if (close == std::string_view::npos) return;
    const std::string_view tag = page.substr(open + 1, close - open - 1);
    start = close + 1;
    // A tag without "=" has no value to read: only whether it opens a STYLE block matters.
    bool style = false;
    if (valued) {
      const TTagClass cls = ClassOf(TagName(tag));
      ReadTag(tag, cls, open + 1, visit, base, anchors);
      style = cls == TTagClass::Style;
    } else {
      style = tag.size() >= 5 && (tag[0] == 's' || tag[0] == 'S') && IsName(TagName(tag), "STYLE");
    }
    if (style) {
      const std::size_t end = StyleEnd(page, start);
      ForEachCssRef(page.substr(start, end - start), start, visit);
      start = end;
    }
  }
}

void ForEachLinkValue(std::string_view page, const std::function<void(const TLinkValueAt&)>& visit,
                      TBaseAt* base) {
  TLineCounter lines(page);
  ForEachPageRef(
      page,
      [&](TLinkValueAt at) {
        at.line = lines.LineAt(at.offset);
        visit(at);
      },
      base);
}

void ForEachCssValue(std::string_view css, const std::function<void(const TLinkValueAt&)>& visit) {
  TLineCounter lines(css);
  ForEachCssRef(css, 0, [&](TLinkValueAt at) {
    at.line = lines.LineAt(at.offset);
    visit(at);
  });
}

std::size_t TLineCounter::LineAt(std::size_t offset) {
  if (offset <= at_) return line_;
  for (std::size_t lf = Next('\n', at_, offset); lf < offset; lf = Next('\n', lf + 1, offset))
    ++line_;
  // A CR ends a line unless a LF follows it (which counted already).
  for (std::size_t cr = Next('\r', at_, offset); cr < offset; cr = Next('\r', cr + 1, offset))
    if (cr + 1 >= page_.size() || page_[cr + 1] != '\n') ++line_;
  at_ = offset;
  return line_;
}

// Where C next stands from From on, before To; To when it does not.
std::size_t TLineCounter::Next(char c, std::size_t from, std::size_t to) const {
  const void* p = std::memchr(page_.data() + from, c, to - from);
  return p ? static_cast<std::size_t>(static_cast<const char*>(p) - page_.data()) : to;
}
