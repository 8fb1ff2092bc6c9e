#pragma once
// The tags the tag dialogs build, from the dialogs' plain results. Tags are long texts: nothing
// a user typed is cut off.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/modal.h"

// --- Attribute values ----------------------------------------------------------------------

// Text as a double-quoted attribute value: "&", '"' and "<" are written as "&amp;", "&quot;"
// and "&lt;", so that the value holds what was typed and ends where it should.
std::string QuotedValue(std::string_view text);
// Text as an unquoted attribute value when it is one plain word (letters, digits and ". % + -
// _ #"; empty too), as the tags write sizes; anything else as QuotedValue.
std::string BareValue(std::string_view text);

// --- Links, images and mail ---------------------------------------------------------------

// What a dialog's file box holds, as the page PageFile writes it: a full DOS path ("X:\...",
// as browsing gives) becomes the link as seen from the page; anything else ("a.gif",
// "pics/a.gif", "http://x/a.gif") stays as typed.
std::string LinkFromFileBox(std::string_view pageFile, std::string_view box);

// '<a href="Ref">' Text, then '<img src="Image">' when Image is not empty, then '</a>'.
std::string BuildLinkTag(std::string_view ref, std::string_view text, std::string_view image);

// A user's mail address as the mail link writes it: its first comma becomes a ".".
std::string MailAddress(std::string_view email);

// '<a href="mailto:Address">' Text '</a>', the address taken through MailAddress.
std::string BuildMailTag(std::string_view email, std::string_view text);

enum class TImageAlign { Top, Middle, Bottom };

struct TImageOptions {
  std::string src;  // as the page writes it
  TImageAlign align = TImageAlign::Bottom;
  std::string width, height, border = "0", alt;
};

// '<img src="..." align=...', then width, height and border as typed when given (a border of
// "0" or empty is left out), then the alternate text in double quotes when given, then ">".
// Every value goes in as QuotedValue or BareValue writes it.
std::string BuildImageTag(const TImageOptions& image);

// --- The horizontal rule ------------------------------------------------------------------

enum class TRuleAlign { Left, Center, Right };

struct TRuleOptions {
  std::string length = "100";
  std::string height = "2";
  bool percent = true;  // false: the length is in units
  TRuleAlign align = TRuleAlign::Center;
};

// "<hr", " align=left" or " align=right", " width=" and the length (with "%" in percent)
// unless it is 100 percent, " size=" and the height unless it is 2, then ">".
std::string BuildRuleTag(const TRuleOptions& rule);

// --- The page background ------------------------------------------------------------------

inline constexpr TColorRef kBlack = 0x000000;
inline constexpr TColorRef kSilver = 0xC0C0C0;
inline constexpr TColorRef kBlue = 0xFF0000;  // 0x00BBGGRR

// What the background dialog does to each attribute of the page's BODY tag: leaves it as the
// page wrote it, sets it, or takes it away.
enum class TBodyChange { Keep, Set, Clear };

struct TBackgroundOptions {
  TBodyChange image = TBodyChange::Keep, text = TBodyChange::Keep, link = TBodyChange::Keep,
              back = TBodyChange::Keep;
  std::string imageLink;  // as the page writes it, when the image is set
  TColorRef textColor = kBlack;
  TColorRef linkColor = kBlue;
  TColorRef backColor = kSilver;
  bool Changes() const;
};

// Appends ' Name="#RRGGBB"' to Tag.
void AddColorAttribute(std::string& tag, std::string_view name, TColorRef color);

// "BODY", then BACKGROUND, TEXT, LINK and BGCOLOR for each one set, in that order. The text
// between the tag's brackets.
std::string BuildBodyTag(const TBackgroundOptions& background);
// The attributes of the page's BODY tag that the new one replaces or takes away: each one set
// or cleared. The others stay as the page wrote them.
std::vector<std::string_view> ReplacedBodyAttributes(const TBackgroundOptions& background);
