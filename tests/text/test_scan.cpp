#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/scan.h"

namespace {

std::vector<std::string> Tags(const std::string& page) {
  TStringList list;
  list.Add("left over from before");
  ExtractTags(PPChar::CreateFromText(page.c_str()), list);
  std::vector<std::string> out;
  for (const ShortString& s : list) out.push_back(s.str());
  return out;
}

TStringList ListOf(std::initializer_list<const char*> items) {
  TStringList list;
  for (const char* s : items) list.Add(s);
  return list;
}

std::vector<std::string> Items(const TStringList& list) {
  std::vector<std::string> out;
  for (const ShortString& s : list) out.push_back(s.str());
  return out;
}

using V = std::vector<std::string>;

}  // namespace

TEST(ScanExtractTags, Cases) {
  struct Case {
    std::string page;
    V tags;
  };
  const Case cases[] = {
      {"<HTML><!-- x --><BR>text</HTML>", {"HTML", "BR", "/HTML"}},
      {"<IMG\r\nWIDTH=1>", {"IMGWIDTH=1"}},
      {"<A\r\n HREF=\"x\">", {"A HREF=\"x\""}},
      {"<a\rb>\r\r\n<c\n>", {"a\rb", "c\n"}},
      {"<a<b>", {"a<b"}},
      {"<!-- <x> --><P>", {"P"}},
      {"<!DOCTYPE HTML><>", {"!DOCTYPE HTML", ""}},
      {"a>b<c>", {"c"}},
      {"no tags at all", {}},
      {"<unclosed", {}},
      {"<B>text<", {"B"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Tags(c.page), c.tags) << c.page;

  TStringList list;
  list.Add("x");
  ExtractTags(PPChar(), list);
  EXPECT_TRUE(list.Empty());
}

TEST(ScanExtractTags, LongAndDegeneratePages) {
  const std::string longTag(300, 'T');
  EXPECT_EQ(Tags("<" + longTag + ">"), V{std::string(255, 'T')});
  EXPECT_EQ(Tags(std::string(PPChar::MaxLength, '<')), V{});
  EXPECT_EQ(Tags(std::string(PPChar::MaxLength - 1, '<') + ">"),
            V{std::string(PPChar::MaxLength - 2, '<').substr(0, 255)});
  std::string pairs;
  for (int i = 0; i < PPChar::MaxLength / 2; ++i) pairs += "<>";
  EXPECT_EQ(Tags(pairs).size(), PPChar::MaxLength / 2u);
}

TEST(ScanGetAttrValue, Cases) {
  struct Case {
    const char* attr;
    const char* tag;
    const char* value;
  };
  const Case cases[] = {
      {"\"SRC", "img src = \"Pics/A.GIF\" alt=\"b\"", "Pics/A.GIF"},
      {"\"SRC", "IMG SRC=a.gif ALT=\"b\"", "b"},
      {"\"SRC", "IMG ALT=\"b\" SRC=a.gif", ""},
      {"\"HREF", "A HREF=\"  x.htm \"", "x.htm"},
      {"\"src", "IMG SRC=\"Pics/A.Gif\"", "Pics/A.Gif"},
      {"\"SRC", "IMG SRC=\"\"", ""},
      {"\"SRC", "IMG SRC=\"   \"", "   "},  // a text of spaces only is not trimmed
      {"\"SRC", "IMG SRC=\"a.gif", ""},     // the quote never closes
      {"\"SRC", "IMG SRC", ""},             // the name at the very end
      {"\"SRC", "IMGSRC=\"a\"", ""},        // no space before the name
      {"\"SRC", "IMG XSRC=\"x\" SRC=\"y\"", "y"},
      {"\"SRC", "IMG SRC=\"a\" SRC=\"b\"", "a"},
      {"\"", "A HREF=\"x\"", "x"},
      {"", "A HREF=\"x\"", ""},
      {"\"HREF", "", ""},
      {"WIDTH", "IMG WIDTH=10 HEIGHT=5", "10"},
      {"width", "img width=Ab HEIGHT=5", "Ab"},
      {"SRC", "IMG DATASRC=x SRC=y", "x"},  // the first occurrence wins
      {"HEIGHT", "IMG HEIGHT=5", ""},       // neither a space nor ">" after the value
      {"HEIGHT", "IMG HEIGHT=5>", "5"},
      {"WIDTH", "IMG WIDTH= 10", ""},
      {"WIDTH", "IMG WIDTH", ""},
      {"SRC=", "IMG SRC=", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetAttrValue(c.attr, c.tag), c.value) << c.attr << " in [" << c.tag << "]";
}

// The straightforward way: both texts upper-cased whole, the value cut out of a text buffer
// and trimmed there.
// A frozen copy of the earlier, plainer code: the fast version must keep agreeing with it, so
// change it only when the rule itself changes.
ShortString ReferenceAttrValue(const ShortString& attrName, const ShortString& tagText) {
  if (attrName.empty()) return {};
  std::string name = UpperCaseAZ(attrName);
  const std::string upper = UpperCaseAZ(tagText);
  char open = '=', close = ' ', fallback = '>';
  if (name[0] == '"') {
    name[0] = ' ';
    open = close = fallback = '"';
  }
  const std::size_t match = upper.find(name);
  if (match == std::string::npos) return {};
  const std::size_t o = upper.find(open, match + 1);
  if (o == std::string::npos) return {};
  std::size_t c = upper.find(close, o + 1);
  if (c == std::string::npos) c = upper.find(fallback, o + 1);
  if (c == std::string::npos) return {};
  PPChar value;
  value.SetTextLen(tagText.c_str() + o + 1, static_cast<Word>(c - o - 1));
  value.Trim();
  return value.AsString();
}

// Tags built from pieces that matter to the search: names in mixed case, delimiters, spaces,
// zero bytes, bytes above 127 and letters next to the a-to-z range.
TEST(ScanGetAttrValue, AgreesWithTheStraightforwardWayOnGeneratedTags) {
  const std::vector<std::string> pieces = {
      "SRC",  "src", "Src",   "HREF", "hRef", " ", "  ", "=",    "\"",   ">",
      "<",    "x",   "A.GIF", "@",    "[",    "`", "{",  "\xE9", "\xC9", std::string(1, '\0'),
      "IMG ", "s",   "r",     "c"};
  const std::vector<ShortString> names = {"\"SRC",    "\"src", "\"HREF", "SRC", "src",
                                          "HREF=",    "\"",    "\" S",   "S",   "\xE9",
                                          "\"SRC=\"", "=",     "\" SRC"};
  std::mt19937 rng(1234);
  for (int round = 0; round < 20000; ++round) {
    std::string tag;
    for (auto n = rng() % 12; n > 0; --n) tag += pieces[rng() % pieces.size()];
    const ShortString t(tag);
    for (const ShortString& name : names)
      ASSERT_EQ(GetAttrValue(name, t), ReferenceAttrValue(name, t))
          << name.str() << " in [" << tag << "]";
  }
}

TEST(ScanCollectAttrValues, Cases) {
  struct Case {
    const char* tagName;
    const char* attr;
    TStringList tags;
    V want;
  };
  const Case cases[] = {
      {"",
       "\"HREF",
       ListOf({"A HREF=\"x.htm\"", "a href=\"X.HTM\"", "AREA SHAPE=rect HREF=\"y.htm\""}),
       {"x.htm", "y.htm"}},
      {"IMG",
       "\"SRC",
       ListOf({"img src=\"a.gif\"", "/IMG", "BODY BACKGROUND=\"b.gif\" SRC=\"c.gif\"",
               "IMG SRC=\"\""}),
       {"a.gif"}},
      {"frame",
       "\"src",
       ListOf({"FRAMESET SRC=\"f\"", "FRAME SRC=\"g\"", "A SRC=\"h\""}),
       {"f", "g"}},
      {"BODY", "\"BACKGROUND", ListOf({"BODY BACKGROUND=\"Bg.gif\"", "BODY"}), {"Bg.gif"}},
      {"",
       "\"SRC",
       ListOf({"IMG SRC=\"\xE4.gif\"", "IMG SRC=\"\xC4.gif\""}),
       {"\xE4.gif", "\xC4.gif"}},
  };
  for (const Case& c : cases) {
    TStringList results;
    CollectAttrValues(c.tagName, c.attr, c.tags, results);
    EXPECT_EQ(Items(results), c.want) << c.tagName << " " << c.attr;
  }
}

TEST(ScanCollectAttrValues, KeepsAndCountsWhatResultsHeld) {
  TStringList results = ListOf({"A.GIF", "other"});
  CollectAttrValues("IMG", "\"SRC", ListOf({"IMG SRC=\"a.gif\"", "IMG SRC=\"b.gif\""}), results);
  EXPECT_EQ(Items(results), (V{"A.GIF", "other", "b.gif"}));
}

TEST(ScanGetElementText, Cases) {
  struct Case {
    std::string page;
    const char* name;
    std::string want;
  };
  const Case cases[] = {
      {"<Title>My\r\nPage</TITLE>", "title", "MyPage"},
      {"<TITLE>no end", "title", ""},
      {"</TITLE>x<TITLE>y</TITLE>", "TITLE", ""},
      {"<TITLE LANG=x>a</TITLE>", "title", ""},
      {"<title>  spaced out \r\n</title>", "title", "spaced out"},
      {"<title>a</title><title>b</title>", "title", "a"},
      {"<title>\xE4 \xC4</title>", "title", "\xE4 \xC4"},
      {"<TITLE></TITLE>", "title", ""},
      {"<title>" + std::string(300, 'w') + "</title>", "title", std::string(254, 'w')},
      {"", "title", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetElementText(PPChar::CreateFromText(c.page.c_str()), c.name).str(), c.want)
        << c.page;
  EXPECT_EQ(GetElementText(PPChar(), "title"), "");
}
