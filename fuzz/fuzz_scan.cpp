// Fuzzes tag scanning on arbitrary bytes: ExtractTags against a plain model of its rule, and
// GetAttrValue, CollectAttrValues and GetElementText on what it finds.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/strlist.h"
#include "text/ppchar.h"
#include "text/scan.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// The text between each "<" and the next ">" of the page, comments left out, cut to 255.
std::vector<std::string> ModelTags(std::string_view page) {
  const std::string t(page);
  std::vector<std::string> tags;
  std::size_t start = 0;
  for (std::size_t open; (open = t.find('<', start)) != std::string::npos;) {
    const std::size_t close = t.find('>', open + 1);
    if (close == std::string::npos) break;
    start = close + 1;
    const std::string tag = t.substr(open + 1, close - open - 1);
    if (!tag.starts_with("!--")) tags.push_back(tag.substr(0, ShortString::kMax));
  }
  return tags;
}

// Values are trimmed of blanks (space, tab, CR, LF, form feed); a value of blanks alone stays.
bool Trimmed(std::string_view v) {
  return v.empty() || (!IsBlankChar(v.front()) && !IsBlankChar(v.back())) ||
         std::all_of(v.begin(), v.end(), IsBlankChar);
}

void CheckAttr(const ShortString& name, const ShortString& tag) {
  const ShortString v = GetAttrValue(name, tag);
  Check(v.empty() || tag.find(v.view()) != std::string::npos);
  Check(Trimmed(v.view()));
  if (name.empty() || name[0] != '"') return;
  // The quoted form: a value holds no quote of its own kind, and a bare one no blank.
  const std::optional<TAttrValue> at = FindAttrValue(tag.view(), name.view().substr(1));
  Check(at.has_value() || v.empty());
  if (!at) return;
  const std::string_view raw = tag.view().substr(at->pos, at->len);
  Check(at->quote ? raw.find(at->quote) == std::string_view::npos
                  : std::find_if(raw.begin(), raw.end(), IsBlankChar) == raw.end());
}

}  // namespace

// The input's first line (at most 16 bytes) is one more attribute name; the rest is the page.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  const std::size_t eol = in.find('\n');
  const ShortString extraName(in.substr(0, eol < 16 ? eol : 0));
  std::string_view page = in.substr(eol < 16 ? eol + 1 : 0);
  page = page.substr(0, std::min<std::size_t>(page.find('\0'), PPChar::MaxLength));

  PPChar text;
  text.SetTextLen(std::string(page).c_str(), static_cast<Word>(page.size()));
  TStringList tags;
  ExtractTags(text, tags);
  const std::vector<std::string> want = ModelTags(page);
  Check(tags.Count() == want.size());
  for (std::size_t i = 0; i < tags.Count() && i < want.size(); ++i)
    Check(tags[i].view() == want[i]);

  for (const ShortString& tag : tags)
    for (const ShortString& name : {ShortString("\"SRC"), ShortString("\"HREF"), ShortString("SRC"),
                                    ShortString(), extraName})
      CheckAttr(name, tag);

  TStringList values;
  CollectAttrValues("", "\"HREF", tags, values);
  CollectAttrValues("IMG", extraName, tags, values);
  for (std::size_t i = 0; i < values.Count(); ++i) {
    Check(!values[i].empty());
    Check(values.IndexOf(values[i].view()) == static_cast<int>(i));
  }
  Check(GetElementText(text, "title").size() <= 254);
  Check(GetElementText(text, extraName).size() <= 254);
  return 0;
}
