// What a page and a stylesheet refer to: one table of fragments and the references read from
// them, with their lines, and the place of each in its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/linkscan.h"

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// without a name. A value outside the enumerators falls through to the question mark.
const char* KindName(TRefKind kind) {
  switch (kind) {
    case TRefKind::Href:
      return "href";
    case TRefKind::FrameSrc:
      return "frame";
    case TRefKind::Src:
      return "src";
    case TRefKind::Background:
      return "background";
    case TRefKind::Srcset:
      return "srcset";
    case TRefKind::Data:
      return "data";
    case TRefKind::Poster:
      return "poster";
    case TRefKind::StyleUrl:
      return "url";
    case TRefKind::Import:
      return "import";
  }
  return "?";
}

// Each reference as "LINE kind value", a link marked "+" and a stylesheet "*" after the kind;
// the page's BASE as "base value". Every value must stand at its offset.
std::vector<std::string> Refs(const std::string& text, bool css) {
  std::vector<std::string> out;
  const auto visit = [&](const TLinkValueAt& at) {
    // Offsets count from the start of the whole text, also for values inside STYLE blocks and
    // attributes. The value must equal the text there byte for byte, so it is reported as written,
    // with character references undecoded. A mismatch is recorded but collecting goes on; an
    // offset past the end makes substr throw.
    EXPECT_EQ(text.substr(at.offset, at.value.size()), at.value);
    out.push_back(std::to_string(at.line) + " " + KindName(at.kind) + (at.link ? "+" : "") +
                  (at.sheet ? "*" : "") + " " + std::string(at.value));
  };
  TBaseAt base;
  // A stylesheet is read as CSS from its first character and has no BASE to report. A page goes
  // through the HTML scan, which finds the CSS in STYLE blocks and attributes itself.
  if (css) {
    ForEachCssValue(text, visit);
  } else {
    ForEachLinkValue(text, visit, &base);
  }
  // Appended after the visits, so the base comes last in the list wherever its tag stands in the
  // page.
  if (base.found) {
    EXPECT_EQ(text.substr(base.offset, base.value.size()), base.value);
    out.push_back("base " + std::string(base.value));
  }
  return out;
}

// The css flag comes last and defaults to false, so that rows for pages can leave it out.
struct TCase {
  const char* name;
  std::string text;
  std::vector<std::string> refs;
  bool css = false;
};

// Fixes which references count as links and which as stylesheets. HREF and frame sources are
// links, while images, media and url() values are not. A LINK is a stylesheet when its REL holds
// that word in any case, even beside another word; an @import is a stylesheet but not a link.
TEST(LinkScan, WhatPagesAndStylesheetsReferTo) {
  const TCase cases[] = {
      {"pages the program writes",
       "<BODY BACKGROUND=\"BG.GIF\">\r\n<A HREF=\"PICS/A.HTM\"><IMG SRC=\"PICS/A.GIF\">"
       "<A HREF=\"HTTP://X.ORG/\">",
       {"1 background BG.GIF", "2 href+ PICS/A.HTM", "2 src PICS/A.GIF", "2 href+ HTTP://X.ORG/"}},
      {"backgrounds of tables, rows and cells",
       "<table background=t.gif><tr background='r.gif'><th BACKGROUND=\"h.gif\">"
       "<td background=\"img/bg1.gif\">",
       {"1 background t.gif", "1 background r.gif", "1 background h.gif",
        "1 background img/bg1.gif"}},
      {"every URL of a srcset, in the order of the tag; a comma ends one only before a blank",
       "<img srcset=\"a-1x.jpg 1x, a-2x.jpg 2x\" src=\"a.jpg\">\n"
       "<picture><source srcset=\"s.webp 320w,m.webp 640w, l.webp\"></picture>\n"
       "<img srcset=\"x.jpg,y.jpg 2x,  z(1).jpg (min-width: 1px) 3x\">",
       {"1 srcset a-1x.jpg", "1 srcset a-2x.jpg", "1 src a.jpg", "2 srcset s.webp",
        "2 srcset m.webp", "2 srcset l.webp", "3 srcset x.jpg,y.jpg", "3 srcset z(1).jpg"}},
      {"object data, video poster and sources, frames",
       "<object data=\"movie.swf\"></object><video poster='p.jpg' src=v.mp4></video>\n"
       "<frameset><frame src=\"f.htm\"><iframe src=i.htm></iframe><embed src=e.swf>",
       {"1 data movie.swf", "1 poster p.jpg", "1 src v.mp4", "2 frame+ f.htm", "2 frame+ i.htm",
        "2 src e.swf"}},
      {"stylesheets linked, other links not",
       "<link rel=\"stylesheet\" href=\"css/site.css\"><link rel=icon href=f.ico>\n"
       "<LINK HREF='alt.css' REL=\"alternate Stylesheet\"><a href=x.css>",
       {"1 href+* css/site.css", "1 href+ f.ico", "2 href+* alt.css", "2 href+ x.css"}},
      {"a STYLE block: url() in three quotings, @import, comments and strings passed by",
       "<style type=\"text/css\">\n"
       "body { background: url(img/b.gif) }\n"
       "@import \"print.css\";\n"
       "@import url('more.css') screen;\n"
       "/* url(no.gif) */ .x { content: \"url(no2.gif)\"; background: URL( \"d d.gif\" ) }\n"
       "li{list-style:url(dot.png)}</STYLE><img src=after.gif>",
       {"2 url img/b.gif", "3 import* print.css", "4 import* more.css", "5 url d d.gif",
        "6 url dot.png", "6 src after.gif"}},
      {"STYLE attributes",
       "<p style=\"background-image:url( 'p q.gif' )\"><div STYLE='background:url(\"r.gif\")'>"
       "<span style=\"color:red\" class=myurl(x)>",
       {"1 url p q.gif", "1 url r.gif"}},
      {"STYLE attributes whose quotes are character references, as editors write them",
       "<b style=\"background:url(&quot;s s.gif&quot;)\"><i "
       "style='background:url(&#39;t.gif&#39;)'>"
       "<u style=\"background:url(&quot;u.gif)\">",
       {"1 url s s.gif", "1 url t.gif", "1 url &quot;u.gif"}},
      {"HTML comments are passed by whole",
       "<!-- <img src=\"x.gif\"> a > b <img src=\"y.gif\"> -->\n<!--><img src=z.gif>"
       "<!---><img src=w.gif><!-- never closed <img src=v.gif>",
       {"2 src z.gif", "2 src w.gif"}},
      {"a BASE is no reference; the first one counts",
       "<head><base href=\"sub/\"><base href=\"other/\"></head><a href=\"a.htm\">",
       {"1 href+ a.htm", "base sub/"}},
      {"blanks around a value are not part of it",
       "<img src=\"pics/t.gif \">\n<a href=\"  x.htm\"><a href=\" \"><a href=\"\">",
       {"1 src pics/t.gif", "2 href+ x.htm", "2 href+  "}},
      {"a tag over several lines, every kind of line end",
       "<img\r\nsrc=\"a.gif\"\nsrcset=\"b.gif 2x\"\r\rbackground=c.gif>",
       {"2 src a.gif", "3 srcset b.gif", "5 background c.gif"}},
      {"a stylesheet file",
       "@charset \"utf-8\";\n@import url(base.css);\n@IMPORT 'theme.css' print;\n"
       "h1 { background: #fff url(\"../img/h1.png\") no-repeat; }\n"
       "@font-face { src: url(fonts/a.woff2) format(\"woff2\"), url('fonts/a.woff'); }\n"
       "/* @import \"commented.css\"; */ @importance{}\n"
       "a { background: url(  sp.gif  ) } b { background: url() }",
       {"2 import* base.css", "3 import* theme.css", "4 url ../img/h1.png", "5 url fonts/a.woff2",
        "5 url fonts/a.woff", "7 url sp.gif"},
       true},
  };
  for (const TCase& c : cases) {
    // Adds the row's name to failures raised inside Refs too, where the offset checks do not know
    // which row they serve.
    SCOPED_TRACE(c.name);
    // Compares whole lists in order, so an extra reference or two swapped ones fail just as a
    // missing one does.
    EXPECT_EQ(Refs(c.text, c.css), c.refs);
  }
}

// The tag's text is passed without its angle brackets. All three calls share one list and one
// base: the IMG adds its SRC and then the URL in its STYLE, the BASE fills only the base, and the
// A without an HREF changes neither.
TEST(LinkScan, ReferencesOfATagTextAlone) {
  std::vector<std::string> found;
  TBaseAt base;
  const auto visit = [&](const TLinkValueAt& at) { found.emplace_back(at.value); };
  ForEachTagRef("IMG SRC=\"a.gif\" STYLE=\"background:url(b.gif)\"", 0, visit, &base);
  ForEachTagRef("BASE HREF=\"sub/\"", 0, visit, &base);
  ForEachTagRef("A NAME=top", 0, visit, &base);
  EXPECT_EQ(found, (std::vector<std::string>{"a.gif", "b.gif"}));
  EXPECT_TRUE(base.found);
  EXPECT_EQ(base.value, "sub/");
}

}  // namespace
