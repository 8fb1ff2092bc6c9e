#pragma once
// The preview's addresses: a page and the files it loads are served under
// "zendrel://site/<host path>", so that relative links resolve as on the disk while the engine
// reaches no file but through the preview's own scheme.

#include <QUrl>
#include <optional>
#include <string>

inline constexpr char kPreviewScheme[] = "zendrel";
inline constexpr char kPreviewHost[] = "site";

// The address of HostPath (absolute), each byte but letters, digits, "-._~" and "/"
// percent-encoded; Fragment, as it stands in an address, after "#" when not empty. A Generation
// above 0 puts "/.zendrel-<Generation>" before the host path: the engine keeps the files a page
// loaded in memory by their addresses, and a new generation's addresses are all new to it.
QUrl PreviewUrlOf(const std::string& hostPath, const std::string& fragment = {},
                  int generation = 0);

bool IsPreviewUrl(const QUrl& url);

// The host path that a preview address (of any generation), or a "file:" address of this
// machine, names; nothing for any other address, and for a path that is not absolute or holds a
// zero byte.
std::optional<std::string> HostPathOfUrl(const QUrl& url);

// A protocol-relative "//host/..." address of a page resolves against the preview's scheme to
// another host than the site's; this is the address the published site reaches, with https.
// Nothing for any other address.
std::optional<QUrl> ProtocolRelativeTarget(const QUrl& url);
