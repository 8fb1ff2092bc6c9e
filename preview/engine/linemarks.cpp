#include "preview/engine/linemarks.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool IsAsciiAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool SameLetters(std::string_view a, std::string_view lowerB) {
  if (a.size() != lowerB.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != lowerB[i]) return false;
  return true;
}

// Elements whose contents the browser reads as text up to their end tag.
constexpr std::array<std::string_view, 9> kTextElements = {
    "script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "noscript"};

class TMarker {
 public:
  explicit TMarker(std::string_view page) : in_(page) {
    out_.reserve(page.size() + page.size() / 4);
  }

  std::string Run() {
    while (pos_ < in_.size()) {
      const std::size_t lt = in_.find('<', pos_);
      if (lt == npos) break;
      CopyTo(lt);
      Markup();
    }
    CopyTo(in_.size());
    return std::move(out_);
  }

 private:
  // At a "<": a comment, a declaration, an end tag, a start tag or a "<" of the text.
  void Markup() {
    const std::string_view rest = in_.substr(pos_);
    if (rest.starts_with("<!--")) return CopyPast(in_.find("-->", pos_ + 4), 3);
    if (rest.starts_with("<!") || rest.starts_with("<?")) return CopyPast(in_.find('>', pos_), 1);
    if (rest.size() > 2 && rest[1] == '/' && IsAsciiAlpha(rest[2]))
      return CopyPast(in_.find('>', pos_), 1);
    if (rest.size() > 1 && IsAsciiAlpha(rest[1])) return StartTag();
    CopyTo(pos_ + 1);
  }

  void StartTag() {
    const int line = line_;
    std::size_t nameEnd = pos_ + 1;
    while (nameEnd < in_.size() && !IsBlank(in_[nameEnd]) && in_[nameEnd] != '/' &&
           in_[nameEnd] != '>')
      ++nameEnd;
    const std::string_view name = in_.substr(pos_ + 1, nameEnd - pos_ - 1);
    CopyTo(nameEnd);
    out_ += ' ';
    out_ += kLineMark;
    out_ += "=\"";
    out_ += std::to_string(line);
    out_ += '"';
    CopyTo(EndOfTag(nameEnd));
    if (SameLetters(name, "plaintext")) return CopyTo(in_.size());
    for (std::string_view element : kTextElements)
      if (SameLetters(name, element)) return CopyTo(EndTagOf(element));
  }

  // Just past the ">" that ends the tag whose attributes start at From; a ">" inside a quoted
  // value does not end it.
  std::size_t EndOfTag(std::size_t from) const {
    bool afterEquals = false;
    for (std::size_t i = from; i < in_.size(); ++i) {
      const char c = in_[i];
      if (c == '>') return i + 1;
      if (afterEquals && (c == '"' || c == '\'')) {
        const std::size_t close = in_.find(c, i + 1);
        if (close == npos) return in_.size();
        i = close;
        afterEquals = false;
      } else if (c == '=') {
        afterEquals = true;
      } else if (!IsBlank(c)) {
        afterEquals = false;
      }
    }
    return in_.size();
  }

  // Where the end tag of Element starts, from the current place; the end of the page if none.
  std::size_t EndTagOf(std::string_view element) const {
    for (std::size_t i = in_.find("</", pos_); i != npos; i = in_.find("</", i + 2)) {
      const std::size_t after = i + 2 + element.size();
      if (after > in_.size()) break;
      if (!SameLetters(in_.substr(i + 2, element.size()), element)) continue;
      if (after == in_.size() || IsBlank(in_[after]) || in_[after] == '/' || in_[after] == '>')
        return i;
    }
    return in_.size();
  }

  // Copies through the Length bytes found at At, or to the end when At is npos.
  void CopyPast(std::size_t at, std::size_t length) {
    CopyTo(at == npos ? in_.size() : at + length);
  }

  // Copies the page up to End, counting its line ends.
  void CopyTo(std::size_t end) {
    for (std::size_t i = pos_; i < end; ++i) {
      const char c = in_[i];
      if (c == '\r' || (c == '\n' && !afterCr_)) ++line_;
      afterCr_ = c == '\r';
    }
    out_.append(in_.substr(pos_, end - pos_));
    pos_ = end;
  }

  std::string_view in_;
  std::string out_;
  std::size_t pos_ = 0;
  int line_ = 0;
  bool afterCr_ = false;
};

}  // namespace

std::string MarkLines(std::string_view page) {
  return TMarker(page).Run();
}
