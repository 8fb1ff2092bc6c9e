/*
 * Turns the results of the tag dialogs into HTML text. The builders for links, mail, images and
 * rules return a whole tag, while the BODY builder returns only what stands between the brackets.
 * Typed attribute values pass through QuotedValue, or through BareValue where a plain word may go
 * without quotes, but the link text is added as it is. For the BODY tag, one function writes the
 * new attributes and another names the old ones to drop.
 */
#include "markup/tagtext.h"

#include <algorithm>

#include "text/paths.h"
#include "text/ppchar.h"

namespace {

// Letters, digits and the marks of numbers, sizes and colours: a value of these alone needs no
// quotes.
bool IsPlainValueChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view(".%+-_#").find(c) != std::string_view::npos;
}

bool IsFullDosPath(std::string_view s) {
  // The blank stands in for the first character of an empty text and fails the letter test.
  const char d = UpCaseChar(s.empty() ? ' ' : s[0]);
  return s.size() >= 3 && d >= 'A' && d <= 'Z' && s[1] == ':' && s[2] == '\\';
}

}  // namespace

std::string QuotedValue(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  for (const char c : s) {
    // Each source character is looked at once, so the "&" of an inserted entity is not escaped
    // again: a&b becomes "a&amp;b".
    if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else if (c == '<')
      out += "&lt;";
    else
      out += c;
  }
  return out += '"';
}

std::string BareValue(std::string_view s) {
  // An empty text passes this test too and comes back empty, without quotes.
  if (std::all_of(s.begin(), s.end(), IsPlainValueChar)) return std::string(s);
  return QuotedValue(s);
}

std::string LinkFromFileBox(std::string_view pageFile, std::string_view box) {
  if (!IsFullDosPath(box)) return std::string(box);
  return MakeLinkPath(pageFile, box).str();
}

std::string BuildLinkTag(std::string_view ref, std::string_view text, std::string_view image) {
  std::string tag = "<a href=" + QuotedValue(ref) + ">";
  tag += text;
  if (!image.empty()) tag += "<img src=" + QuotedValue(image) + ">";
  return tag + "</a>";
}

std::string MailAddress(std::string_view email) {
  std::string address(email);
  if (const std::size_t comma = address.find(','); comma != std::string::npos) address[comma] = '.';
  return address;
}

std::string BuildMailTag(std::string_view email, std::string_view text) {
  std::string tag = "<a href=" + QuotedValue("mailto:" + MailAddress(email)) + ">";
  tag += text;
  return tag + "</a>";
}

std::string BuildImageTag(const TImageOptions& image) {
  // Indexed by the value of TImageAlign, so the order here must follow the enum.
  static constexpr const char* kAlign[] = {" align=top", " align=middle", " align=bottom"};
  std::string tag = "<img src=" + QuotedValue(image.src);
  tag += kAlign[static_cast<int>(image.align)];
  if (!image.width.empty()) tag += " width=" + BareValue(image.width);
  if (!image.height.empty()) tag += " height=" + BareValue(image.height);
  if (!image.border.empty() && image.border != "0") tag += " border=" + BareValue(image.border);
  if (!image.alt.empty()) tag += " alt=" + QuotedValue(image.alt);
  return tag + ">";
}

std::string BuildRuleTag(const TRuleOptions& rule) {
  std::string tag = "<hr";
  if (rule.align == TRuleAlign::Left) tag += " align=left";
  if (rule.align == TRuleAlign::Right) tag += " align=right";
  // A length of 100 in units still needs its width, as only 100 percent is left out; 50 percent
  // gives width=50%, unquoted because "%" counts as plain.
  if (rule.length != "100" || !rule.percent)
    tag += " width=" + BareValue(rule.length + (rule.percent ? "%" : ""));
  if (rule.height != "2") tag += " size=" + BareValue(rule.height);
  return tag + ">";
}

// The value's eight hexadecimal digits 00BBGGRR, the last six of them, turned into RRGGBB.
void AddColorAttribute(std::string& tag, std::string_view name, TColorRef color) {
  PPChar hex;
  // The mask drops the top byte. For kBlue, 0xFF0000, the last six digits are FF0000, which
  // BgrToRgb turns into 0000FF.
  hex.SetHexLong(static_cast<LongInt>(color & 0xFFFFFF));
  tag.append(" ").append(name).append("=\"#");
  tag += BgrToRgb(RightStr(hex.View(), 6)).view();
  tag += '"';
}

bool TBackgroundOptions::Changes() const {
  return image != TBodyChange::Keep || text != TBodyChange::Keep || link != TBodyChange::Keep ||
         back != TBodyChange::Keep;
}

std::string BuildBodyTag(const TBackgroundOptions& b) {
  std::string tag = "BODY";
  // A cleared attribute writes nothing here, just like a kept one; ReplacedBodyAttributes is what
  // tells the two apart.
  if (b.image == TBodyChange::Set) tag += " BACKGROUND=" + QuotedValue(b.imageLink);
  if (b.text == TBodyChange::Set) AddColorAttribute(tag, "TEXT", b.textColor);
  if (b.link == TBodyChange::Set) AddColorAttribute(tag, "LINK", b.linkColor);
  if (b.back == TBodyChange::Set) AddColorAttribute(tag, "BGCOLOR", b.backColor);
  return tag;
}

std::vector<std::string_view> ReplacedBodyAttributes(const TBackgroundOptions& b) {
  std::vector<std::string_view> names;
  const std::pair<TBodyChange, std::string_view> all[] = {
      {b.image, "BACKGROUND"}, {b.text, "TEXT"}, {b.link, "LINK"}, {b.back, "BGCOLOR"}};
  for (const auto& [change, name] : all)
    if (change != TBodyChange::Keep) names.push_back(name);
  return names;
}
