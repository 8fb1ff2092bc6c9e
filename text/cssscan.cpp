// The references of CSS text: url(...) unquoted, in single or in double quotes, and @import
// with a quoted name or a url(...). Comments and quoted strings elsewhere are passed by.
#include <string_view>

#include "platform/core/shortstr.h"
#include "text/linkscan.h"
#include "text/scan.h"

namespace {

constexpr bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// Past the quoted string that opens at I: after its closing quote (a backslash escapes the
// next character), or at the end of the line or text when it never closes.
std::size_t StringEnd(std::string_view css, std::size_t i) {
  const char q = css[i];
  for (++i; i < css.size(); ++i) {
    if (css[i] == '\\') {
      ++i;
    } else if (css[i] == q) {
      return i + 1;
    } else if (css[i] == '\n' || css[i] == '\r' || css[i] == '\f') {
      return i;
    }
  }
  return css.size();
}

// Past blanks and comments from I on.
std::size_t SkipSpace(std::string_view css, std::size_t i) {
  while (i < css.size()) {
    if (IsBlankChar(css[i])) {
      ++i;
    } else if (css.compare(i, 2, "/*") == 0) {
      const std::size_t end = css.find("*/", i + 2);
      i = end == std::string_view::npos ? css.size() : end + 2;
    } else {
      break;
    }
  }
  return i;
}

// The length of the character reference for a quote that Text opens with ("&quot;", "&#34;",
// "&#x22;", "&apos;", "&#39;", "&#x27;"); 0 when it opens with none.
std::size_t EntityQuoteLength(std::string_view text) {
  for (const std::string_view q : {"&quot;", "&#34;", "&#x22;", "&apos;", "&#39;", "&#x27;"})
    if (text.starts_with(q)) return q.size();
  return 0;
}

class TCssReader {
 public:
  TCssReader(std::string_view css, std::size_t offset, TRefSink visit)
      : css_(css), offset_(offset), visit_(visit) {}

  void Run() {
    std::size_t i = 0;
    while ((i = css_.find_first_of("/\"'@uU", i)) != std::string_view::npos) {
      const char c = css_[i];
      if (c == '/') {
        i = css_.compare(i, 2, "/*") == 0 ? SkipSpace(css_, i) : i + 1;
      } else if (c == '"' || c == '\'') {
        i = StringEnd(css_, i);
      } else if (c == '@') {
        i = Import(i);
      } else {
        i = IsUrl(i) ? Url(i + 4, TRefKind::StyleUrl) : i + 1;
      }
    }
  }

 private:
  bool IsUrl(std::size_t i) const {
    return StartsTextAZ("URL(", css_.substr(i, 4)) && (i == 0 || !IsNameChar(css_[i - 1]));
  }

  void Emit(TRefKind kind, std::size_t from, std::size_t to, char quote) {
    const std::string_view raw = css_.substr(from, to - from);
    const std::string_view value = TrimmedValue(raw);
    if (value.empty() || IsBlankChar(value[0])) return;
    const std::size_t at = offset_ + from + static_cast<std::size_t>(value.data() - raw.data());
    visit_(TLinkValueAt{kind, false, kind == TRefKind::Import, value, at, 0, quote});
  }

  // The url( whose inside starts at I; past its ")".
  std::size_t Url(std::size_t i, TRefKind kind) {
    i = SkipSpace(css_, i);
    if (i < css_.size() && (css_[i] == '"' || css_[i] == '\'')) {
      const std::size_t end = StringEnd(css_, i);
      if (end > i + 1 && css_[end - 1] == css_[i]) Emit(kind, i + 1, end - 1, css_[i]);
      return PastParen(end);
    }
    // In a STYLE attribute the quotes may stand as character references, as editors write
    // them: url(&quot;a b.png&quot;) names "a b.png".
    if (const std::size_t q = EntityQuoteLength(css_.substr(i))) {
      const std::size_t end = css_.find(css_.substr(i, q), i + q);
      if (end != std::string_view::npos && css_.find(')', i) > end) {
        Emit(kind, i + q, end, 0);
        return PastParen(end);
      }
    }
    std::size_t end = i;
    while (end < css_.size() && css_[end] != ')' && !IsBlankChar(css_[end])) ++end;
    Emit(kind, i, end, 0);
    return PastParen(end);
  }

  // Past the first ")" from I on; the end when there is none.
  std::size_t PastParen(std::size_t i) const {
    const std::size_t close = css_.find(')', i);
    return close == std::string_view::npos ? css_.size() : close + 1;
  }

  // An at-rule at I: @import reads its name; others are passed by.
  std::size_t Import(std::size_t i) {
    constexpr std::string_view kImport = "@IMPORT";
    const std::size_t after = i + kImport.size();
    if (!StartsTextAZ(kImport, css_.substr(i, kImport.size())) ||
        (after < css_.size() && IsNameChar(css_[after])))
      return i + 1;
    const std::size_t j = SkipSpace(css_, after);
    if (j < css_.size() && (css_[j] == '"' || css_[j] == '\'')) {
      const std::size_t end = StringEnd(css_, j);
      if (end > j + 1 && css_[end - 1] == css_[j]) Emit(TRefKind::Import, j + 1, end - 1, css_[j]);
      return end;
    }
    return IsUrl(j) ? Url(j + 4, TRefKind::Import) : j;
  }

  std::string_view css_;
  std::size_t offset_;
  TRefSink visit_;
};

}  // namespace

void ForEachCssRef(std::string_view css, std::size_t offset, TRefSink visit) {
  TCssReader(css, offset, visit).Run();
}
