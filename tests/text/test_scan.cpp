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
      {"<IMG\r\nWIDTH=1>", {"IMG\r\nWIDTH=1"}},  // line ends stay: they stand attributes apart
      {"<A\r\n HREF=\"x\">", {"A\r\n HREF=\"x\""}},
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
      // The forms the program writes.
      {"\"SRC", "img src = \"Pics/A.GIF\" alt=\"b\"", "Pics/A.GIF"},
      {"\"HREF", "A HREF=\"  x.htm \"", "x.htm"},
      {"\"src", "IMG SRC=\"Pics/A.Gif\"", "Pics/A.Gif"},
      {"\"BACKGROUND", "BODY BACKGROUND=\"b.gif\" TEXT=\"#000000\"", "b.gif"},
      {"\"SRC", "IMG SRC=\"a\"ALT=\"b\"", "a"},
      {"\"SRC", "IMG SRC=\"\"", ""},
      {"\"SRC", "IMG SRC=\"   \"", "   "},  // a text of spaces only is not trimmed
      {"\"SRC", "IMG SRC=\"a.gif", ""},     // the quote never closes
      {"\"SRC", "IMG SRC", ""},             // the name at the very end
      {"\"SRC", "IMGSRC=\"a\"", ""},        // no blank before the name
      {"\"SRC", "IMG SRC=\"a\" SRC=\"b\"", "a"},
      // Single quotes and no quotes, each read as written.
      {"\"SRC", "IMG SRC='logo.gif' WIDTH=\"32\"", "logo.gif"},
      {"\"SRC", "IMG SRC=a.gif ALT=\"b\"", "a.gif"},
      {"\"SRC", "IMG ALT=\"b\" SRC=a.gif", "a.gif"},
      {"\"HREF", "A HREF = 'it''s.htm'", "it"},
      {"\"HREF", "A HREF='say \"hi\".htm'", "say \"hi\".htm"},
      {"\"HREF", "A TITLE=\"it's\" HREF='b.htm'", "b.htm"},
      {"\"HREF", "a\thref=x.htm\nclass=y", "x.htm"},  // tabs and line ends are blanks too
      {"\"SRC", "IMG SRC= ", ""},
      // Whole names only; a name inside another value is no attribute.
      {"\"SRC", "IMG XSRC=\"x\" SRC=\"y\"", "y"},
      {"\"SRC", "IMG DATA-SRC=\"x\" SRC=\"y\"", "y"},
      {"\"SRC", "IMG SRCSET=\"x 2x\"", ""},
      {"\"SRC", "IMG ALT=\"a SRC=b\" SRC=\"c\"", "c"},
      {"\"SRC", "IMG ALT=\"x SRC\" WIDTH=2", ""},
      {"\"HREF", "HREF=\"x\"", ""},  // the tag's own name
      {"\"HREF", "A NOHREF HREF=\"x\"", "x"},
      {"\"", "A HREF=\"x\"", ""},
      {"", "A HREF=\"x\"", ""},
      {"\"HREF", "", ""},
      // The form without a leading quote: from "=" to the next space or ">".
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

TEST(ScanFindAttrValue, TellsWhereTheValueStandsAndItsQuotes) {
  const std::string tag = "IMG SRC = 'a b.gif' ALT=\"x\" WIDTH=32";
  struct Case {
    const char* name;
    std::size_t pos, len;
    char quote;
  };
  for (const Case& c :
       {Case{"src", 11, 7, '\''}, Case{"ALT", 25, 1, '"'}, Case{"WIDTH", 34, 2, 0}}) {
    const auto v = FindAttrValue(tag, c.name);
    ASSERT_TRUE(v) << c.name;
    EXPECT_EQ(v->pos, c.pos) << c.name;
    EXPECT_EQ(v->len, c.len) << c.name;
    EXPECT_EQ(v->quote, c.quote) << c.name;
  }
  EXPECT_FALSE(FindAttrValue(tag, "HEIGHT"));
}

// Several names in one pass give what each gives alone, also when a name repeats, one is empty
// or a quote never closes before a later one.
TEST(ScanFindAttrValues, AsFindAttrValueOfEachName) {
  const std::vector<std::string_view> names = {"HREF", "src", "", "ALT", "SRC", "WIDTH"};
  const char* tags[] = {
      "IMG SRC = 'a b.gif' ALT=\"x\" WIDTH=32",
      "A HREF=x.htm SRC=\"y\" HREF=\"z\"",
      "IMG SRC HREF='h' src=\"late\"",
      "IMG ALT=\"never closed SRC=\"a\"",
      "A NOHREF HREF=\"x\" ALT",
      "HREF=\"x\"",
      "a\thref=x.htm\nsrc=y>",
      "",
  };
  for (const char* tag : tags) {
    std::vector<std::optional<TAttrValue>> values(names.size(), TAttrValue{9, 9, 'x'});
    FindAttrValues(tag, names, values);
    for (std::size_t k = 0; k < names.size(); ++k) {
      const auto alone = FindAttrValue(tag, names[k]);
      ASSERT_EQ(values[k].has_value(), alone.has_value()) << names[k] << " in [" << tag << "]";
      if (alone) {
        EXPECT_EQ(values[k]->pos, alone->pos) << names[k] << " in [" << tag << "]";
        EXPECT_EQ(values[k]->len, alone->len) << names[k] << " in [" << tag << "]";
        EXPECT_EQ(values[k]->quote, alone->quote) << names[k] << " in [" << tag << "]";
      }
    }
  }
}

// The rule every earlier version followed, for values in double quotes only. On the tags the
// program writes (every value in double quotes) today's reading must still agree with it.
ShortString DoubleQuotedAttrValue(const ShortString& attrName, const ShortString& tagText) {
  const std::string name = std::string(" ").append(UpperCaseAZ(attrName));
  const std::string upper = UpperCaseAZ(tagText);
  const std::size_t match = upper.find(name);
  if (match == std::string::npos) return {};
  const std::size_t o = upper.find('"', match + 1);
  if (o == std::string::npos) return {};
  const std::size_t c = upper.find('"', o + 1);
  if (c == std::string::npos) return {};
  PPChar value;
  value.SetTextLen(tagText.c_str() + o + 1, static_cast<Word>(c - o - 1));
  value.Trim();
  return value.AsString();
}

// Tags as the program and its dialogs write them: a tag name, then attributes NAME="value"
// apart by spaces, with spaces around "=" now and then, names in mixed case, values of any
// bytes but the double quote.
TEST(ScanGetAttrValue, ReadsThePagesTheProgramWritesAsEver) {
  const std::vector<std::string> names = {"SRC",   "src",        "HREF", "Href", "ALT",
                                          "WIDTH", "BACKGROUND", "TEXT", "NAME"};
  const std::vector<std::string> values = {"a.gif", "",        "  x.htm ", "Pics/A.GIF",
                                           "#top",  "it's",    "a=b",      "\xE9 \xC9",
                                           "SRC",   " HREF=x", "<"};
  std::mt19937 rng(1234);
  for (int round = 0; round < 20000; ++round) {
    std::string tag = rng() % 2 ? "IMG" : "a";
    for (auto n = rng() % 5; n > 0; --n) {
      tag += std::string(1 + rng() % 2, ' ') + names[rng() % names.size()];
      tag += rng() % 4 ? "=" : " = ";
      tag += '"' + values[rng() % values.size()] + '"';
    }
    const ShortString t(tag);
    for (const char* name : {"SRC", "HREF", "alt"}) {
      // A name the program writes inside another value ("SRC", " HREF=x") never comes first.
      if (t.view().find(" HREF=x") != std::string_view::npos) continue;
      ASSERT_EQ(GetAttrValue(std::string("\"").append(name), t), DoubleQuotedAttrValue(name, t))
          << name << " in [" << tag << "]";
    }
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
