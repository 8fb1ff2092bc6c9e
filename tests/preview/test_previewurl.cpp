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

// Each generation's addresses are new to the engine, and name the same host paths.
TEST(PreviewUrl, GenerationsNameTheSameFiles) {
  const std::string path = "/home/ann/my site/index.htm";
  const QUrl first = PreviewUrlOf(path, "top", 1), second = PreviewUrlOf(path, "top", 2);
  EXPECT_NE(first, second);
  for (const QUrl& page : {first, second}) {
    EXPECT_TRUE(IsPreviewUrl(page));
    EXPECT_EQ(HostPathOfUrl(page), path);
    const QUrl picture = page.resolved(QUrl(QStringLiteral("PICS/A.GIF")));
    EXPECT_EQ(HostPathOfUrl(picture), "/home/ann/my site/PICS/A.GIF");
    EXPECT_EQ(HostPathOfUrl(page.resolved(QUrl(QStringLiteral("/etc/hosts")))), "/etc/hosts");
  }
  EXPECT_NE(first.resolved(QUrl(QStringLiteral("a.gif"))),
            second.resolved(QUrl(QStringLiteral("a.gif"))));
  // Only a generation folder is taken off, not a folder that merely looks like one.
  for (const std::string other : {"/.zendrel-/a.htm", "/.zendrel-2x/a.htm", "/.zendrel-7"})
    EXPECT_EQ(HostPathOfUrl(PreviewUrlOf(other)), other) << other;
}

// A page's "//host/..." resolves against the preview's scheme; it stands for https.
TEST(PreviewUrl, ProtocolRelativeAddressesAreHttps) {
  const QUrl page = PreviewUrlOf("/home/ann/site/index.htm", {}, 3);
  EXPECT_EQ(
      ProtocolRelativeTarget(page.resolved(QUrl(QStringLiteral("//cdn.example/a/y.png?v=1")))),
      QUrl(QStringLiteral("https://cdn.example/a/y.png?v=1")));
  for (const char* other : {"pics/y.png", "/etc/hosts", "https://cdn.example/y.png", "data:,x"})
    EXPECT_FALSE(ProtocolRelativeTarget(page.resolved(QUrl(QString::fromLatin1(other))))) << other;
}

}  // namespace
