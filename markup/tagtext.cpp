#include "markup/tagtext.h"

#include "text/paths.h"
#include "text/ppchar.h"

namespace {

std::string Quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out.append("\"").append(s).append("\"");
  return out;
}

bool IsFullDosPath(std::string_view s) {
  const char d = UpCaseChar(s.empty() ? ' ' : s[0]);
  return s.size() >= 3 && d >= 'A' && d <= 'Z' && s[1] == ':' && s[2] == '\\';
}

}  // namespace

std::string LinkFromFileBox(std::string_view pageFile, std::string_view box) {
  if (!IsFullDosPath(box)) return std::string(box);
  return MakeLinkPath(pageFile, box).str();
}

std::string BuildLinkTag(std::string_view ref, std::string_view text, std::string_view image) {
  std::string tag = "<a href=" + Quoted(ref) + ">";
  tag += text;
  if (!image.empty()) tag += "<img src=" + Quoted(image) + ">";
  return tag + "</a>";
}

std::string MailAddress(std::string_view email) {
  std::string address(email);
  if (const std::size_t comma = address.find(','); comma != std::string::npos) address[comma] = '.';
  return address;
}

std::string BuildMailTag(std::string_view email, std::string_view text) {
  std::string tag = "<a href=" + Quoted("mailto:" + MailAddress(email)) + ">";
  tag += text;
  return tag + "</a>";
}

std::string BuildImageTag(const TImageOptions& image) {
  static constexpr const char* kAlign[] = {" align=top", " align=middle", " align=bottom"};
  std::string tag = "<img src=" + Quoted(image.src);
  tag += kAlign[static_cast<int>(image.align)];
  if (!image.width.empty()) tag += " width=" + image.width;
  if (!image.height.empty()) tag += " height=" + image.height;
  if (!image.border.empty() && image.border != "0") tag += " border=" + image.border;
  if (!image.alt.empty()) tag += " alt=" + Quoted(image.alt);
  return tag + ">";
}

std::string BuildRuleTag(const TRuleOptions& rule) {
  std::string tag = "<hr";
  if (rule.align == TRuleAlign::Left) tag += " align=left";
  if (rule.align == TRuleAlign::Right) tag += " align=right";
  if (rule.length != "100" || !rule.percent) {
    tag += " width=" + rule.length;
    if (rule.percent) tag += "%";
  }
  if (rule.height != "2") tag += " size=" + rule.height;
  return tag + ">";
}

// The value's eight hexadecimal digits 00BBGGRR, the last six of them, turned into RRGGBB.
void AddColorAttribute(std::string& tag, std::string_view name, TColorRef color) {
  PPChar hex;
  hex.SetHexLong(static_cast<LongInt>(color & 0xFFFFFF));
  tag.append(" ").append(name).append("=\"#");
  tag += BgrToRgb(RightStr(hex.View(), 6)).view();
  tag += '"';
}

std::string BuildBodyTag(const TBackgroundOptions& background) {
  std::string tag = "BODY";
  if (!background.image.empty()) tag += " BACKGROUND=" + Quoted(background.image);
  if (background.text != kBlack) AddColorAttribute(tag, "TEXT", background.text);
  if (background.link != kBlue) AddColorAttribute(tag, "LINK", background.link);
  if (background.back != kSilver) AddColorAttribute(tag, "BGCOLOR", background.back);
  return tag;
}
