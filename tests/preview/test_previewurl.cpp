// The preview's addresses: a host path and back, relative links resolved as on the disk, and
// only the preview's own addresses and this machine's "file:" addresses read as host paths.
#include <gtest/gtest.h>

#include "preview/engine/previewurl.h"

namespace {

TEST(PreviewUrl, HostPathsComeBackAsTheyWere) {
  for (const std::string path : {"/home/ann/site/index.htm", "/a b/c#d?e%f.htm",
                                 "/caf\xE9/\xC3\xA9t\xC3\xA9.html", "/x/+&;=,.htm"}) {
    const QUrl url = PreviewUrlOf(path);
    EXPECT_TRUE(url.isValid()) << path;
    EXPECT_TRUE(IsPreviewUrl(url)) << path;
    EXPECT_EQ(HostPathOfUrl(url), path) << url.toString().toStdString();
  }
}

TEST(PreviewUrl, RelativeLinksResolveInThePagesFolder) {
  const QUrl page = PreviewUrlOf("/home/ann/my site/index.htm", "top");
  EXPECT_EQ(page.fragment().toStdString(), "top");
  const struct {
    const char* link;
    const char* path;
  } cases[] = {{"PICS/A.GIF", "/home/ann/my site/PICS/A.GIF"},
               {"../up.htm", "/home/ann/up.htm"},
               {"/etc/hosts", "/etc/hosts"},
               {"b%20c.htm#x", "/home/ann/my site/b c.htm"}};
  for (const auto& c : cases)
    EXPECT_EQ(HostPathOfUrl(page.resolved(QUrl(QString::fromLatin1(c.link)))), c.path) << c.link;
}

TEST(PreviewUrl, OtherAddressesAreNoHostPaths) {
  EXPECT_EQ(HostPathOfUrl(QUrl("file:///tmp/a%20b.htm")), "/tmp/a b.htm");
  for (const char* other :
       {"file://server/share/a.htm", "http://site/a.htm", "zendrel://elsewhere/a.htm",
        "zendrel://site/a%00b.htm", "mailto:ann@example.org"})
    EXPECT_FALSE(HostPathOfUrl(QUrl(QString::fromLatin1(other)))) << other;
}

}  // namespace
