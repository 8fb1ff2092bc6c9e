// The outside addresses of pages: which values count, the address a browser would ask for, and
// each address once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/outside.h"

namespace {

TEST(OutsideAddresses, TheAddressAskedForIsTheOneABrowserAsks) {
  const struct {
    const char* written;
    // Says whether the page's bytes are UTF-8. Without it, the single byte E9 is turned into UTF-8
    // before escaping, so both spellings of the accented letter end as %C3%A9.
    bool utf8;
    // Empty where there is nothing to ask for: another scheme, a relative address, or "http:"
    // without the two slashes, which is relative too.
    const char* want;
  } cases[] = {
      {"http://example.org/", false, "http://example.org/"},
      {"HTTPS://Example.org/A.HTM", false, "https://Example.org/A.HTM"},
      {"http://example.org/a.htm#part", false, "http://example.org/a.htm"},
      {"http://example.org/?a=1&amp;b=2&#38;c=&#x33;", false, "http://example.org/?a=1&b=2&c=3"},
      {"http://example.org/my page.htm", false, "http://example.org/my%20page.htm"},
      {"http://example.org/caf\xE9", false, "http://example.org/caf%C3%A9"},
      {"http://example.org/caf\xC3\xA9", true, "http://example.org/caf%C3%A9"},
      {"http://example.org/a\r\n\tb", false, "http://example.org/ab"},
      {"//cdn.example.org/x.js", false, "https://cdn.example.org/x.js"},
      {"ftp://example.org/", false, ""},
      {"mailto:ann@example.org", false, ""},
      {"page.htm", false, ""},
      {"http:page.htm", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(FetchAddress(c.written, c.utf8), c.want);
  }
  // User, password, path, query and fragment fall away and the host is lower-cased, but a written
  // port stays. FetchAddress leaves the host's case alone, as the Example.org row shows.
  EXPECT_EQ(HostOf("https://ann:pw@WWW.Example.org:8080/a?b#c"), "www.example.org:8080");
  EXPECT_EQ(HostOf("http://example.org"), "example.org");
}

TEST(OutsideAddresses, LinksOfAPageWhereTheyStand) {
  const std::string longValue = "http://example.org/" + std::string(300, 'x') + ".htm";
  // Seven addresses in double, single or no quotes; the local file, the mailto and the one inside
  // the comment are left out, so four remain.
  const std::string page =
      "<p>\n<a href=\"http://example.org/a\">a</a> <img src='HTTP://img.example/p.gif'>\n"
      "<a href=local.htm>l</a> <a href=mailto:x@y>m</a> <a href=//cdn.example/s>s</a>\n"
      "<a title=\"t\" href=" +
      longValue + ">long</a>\n<!-- <a href=\"http://hidden.example/\"> -->\n";
  const std::vector<TOutsideLink> links = OutsideLinksOf(page);
  ASSERT_EQ(links.size(), 4u);
  EXPECT_EQ(links[0].written, "http://example.org/a");
  EXPECT_EQ(links[0].line, 2u);
  // The offset is that of the value itself, past the quote, not of its tag.
  EXPECT_EQ(links[0].offset, page.find("http://example.org/a"));
  EXPECT_EQ(links[1].written, "HTTP://img.example/p.gif");
  EXPECT_EQ(links[1].address, "http://img.example/p.gif");
  EXPECT_EQ(links[2].written, "//cdn.example/s");
  EXPECT_EQ(links[2].line, 3u);
  EXPECT_EQ(links[3].written, longValue);  // read whole, however long its tag
  EXPECT_EQ(links[3].line, 4u);
}

TEST(OutsideAddresses, EachAddressOnceInTheOrderOfItsFirstUse) {
  // Without its fragment, a.example/#x equals the second page's a.example/, so four links give
  // three addresses. First use puts b before a, and the page without links adds nothing.
  const std::vector<std::vector<TOutsideLink>> links = {
      OutsideLinksOf("<a href=\"http://b.example/\"><a href=\"http://a.example/#x\">"),
      OutsideLinksOf("<a href=\"http://a.example/\"><a href=\"http://c.example/\">"),
      {}};
  EXPECT_EQ(
      DistinctAddresses(links),
      (std::vector<std::string>{"http://b.example/", "http://a.example/", "http://c.example/"}));
}

}  // namespace
