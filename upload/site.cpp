/*
 * Turns the settings file into a site profile and back, and derives the server, URL and key
 * strings from a profile. One table ties each protocol to its settings name and URL scheme, so
 * loading, saving and URL building agree. FolderUrl and SiteKey both go through ServerOf and
 * EscapedFolder, so "www" and "www/" come out alike; the key also holds the user, which the URL
 * leaves out.
 */
#include "upload/site.h"

#include <array>
#include <charconv>

#include "platform/core/inifile.h"

namespace {

constexpr const char* kSite = "Site";

struct TProtocolInfo {
  TProtocol protocol;
  const char* name;    // in the settings file and on screen
  const char* scheme;  // of its URLs
};
constexpr std::array<TProtocolInfo, 4> kProtocols{{
    {TProtocol::Ftp, "FTP", "ftp"},
    {TProtocol::Ftps, "FTP with TLS", "ftp"},
    {TProtocol::Sftp, "SFTP", "sftp"},
    {TProtocol::WebDav, "WebDAV over HTTPS", "https"},
}};

const TProtocolInfo& InfoOf(TProtocol p) {
  for (const TProtocolInfo& i : kProtocols)
    if (i.protocol == p) return i;
  // The FTP row must stay first, to match the fallback in ProtocolOf.
  return kProtocols[0];
}

TProtocol ProtocolOf(std::string_view name) {
  for (const TProtocolInfo& i : kProtocols)
    if (SameTextAZ(name, i.name)) return i.protocol;
  return TProtocol::Ftp;
}

// Percent-escapes every byte of a path name but the unreserved ones, so a name holding
// "#", "?", "%" or a blank stays one name of the URL.
std::string Escape(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string r;
  for (const char c : name) {
    // Unsigned, since char may be signed: a UTF-8 byte such as 0xC3 could otherwise give a
    // negative index into kHex. Here it becomes "%C3".
    const auto u = static_cast<unsigned char>(c);
    const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      r += c;
    } else {
      r += '%';
      r += kHex[u >> 4];
      r += kHex[u & 15];
    }
  }
  return r;
}

// The folder's names, each escaped, joined by "/" and ending in "/"; empty names dropped.
std::string EscapedFolder(std::string_view folder) {
  std::string r;
  std::size_t start = 0;
  // The last name ends at the end of the text, and end + 1 then stops the loop. "a//b/" gives "a",
  // "", "b", "" and so "a/b/"; an empty folder gives an empty string.
  while (start <= folder.size()) {
    std::size_t end = folder.find('/', start);
    if (end == std::string_view::npos) end = folder.size();
    const std::string_view name = folder.substr(start, end - start);
    if (!name.empty() && name != ".") r += Escape(name) + "/";
    start = end + 1;
  }
  return r;
}

}  // namespace

const char* ProtocolName(TProtocol p) {
  return InfoOf(p).name;
}

std::string ServerOf(const std::string& address) {
  std::string_view a = address;
  if (const std::size_t scheme = a.find("://"); scheme != std::string_view::npos)
    a.remove_prefix(scheme + 3);
  if (const std::size_t at = a.rfind('@'); at != std::string_view::npos) a.remove_prefix(at + 1);
  a = a.substr(0, a.find('/'));
  while (!a.empty() && (a.front() == ' ' || a.front() == '\t')) a.remove_prefix(1);
  while (!a.empty() && (a.back() == ' ' || a.back() == '\t')) a.remove_suffix(1);
  return std::string(a);
}

std::string FolderUrl(const TSiteProfile& site) {
  std::string url = std::string(InfoOf(site.Protocol).scheme) + "://" + ServerOf(site.Address);
  const bool absolute = !site.Folder.empty() && site.Folder.front() == '/';
  url += '/';
  if (absolute && (site.Protocol == TProtocol::Ftp || site.Protocol == TProtocol::Ftps))
    url += "%2F";
  if (!absolute && site.Protocol == TProtocol::Sftp) url += "~/";
  return url + EscapedFolder(site.Folder);
}

std::string SiteKey(const TSiteProfile& site) {
  return std::string(InfoOf(site.Protocol).scheme) + "://" + site.User + "@" +
         ServerOf(site.Address) + "/" + EscapedFolder(site.Folder);
}

bool IsComplete(const TSiteProfile& site) {
  return !ServerOf(site.Address).empty() && !site.User.empty();
}

TSiteProfile LoadSite(const ShortString& dosPath) {
  const TIniFile ini(dosPath);
  auto read = [&](const char* key, std::string_view def = "") {
    return ini.ReadString(kSite, key, def).str();
  };
  TSiteProfile s;
  s.Protocol = ProtocolOf(read("Protocol", "FTP"));
  s.Address = read("Address");
  s.User = read("User");
  s.Folder = read("Folder");
  s.CaFile = read("CaFile");
  s.KeyFile = read("KeyFile");
  // Anything but "0" leaves this on, while StopOnFailure needs exactly "1": an odd value falls
  // back to the default of each.
  s.OnlyChanged = read("OnlyChanged", "1") != "0";
  s.StopOnFailure = read("StopOnFailure", "0") == "1";
  const std::string n = read("Connections");
  int c = 0;
  const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), c);
  // The whole text must be a number of at least 1: "40" is cut to 16, while "", "0", "8x" or an
  // overflowing number keeps the default of 4.
  if (ec == std::errc() && end == n.data() + n.size() && c >= 1)
    s.Connections = std::min(c, kMaxConnections);
  return s;
}

bool SaveSite(const ShortString& dosPath, const TSiteProfile& site) {
  TIniFile ini(dosPath);
  bool ok = ini.WriteString(kSite, "Protocol", ProtocolName(site.Protocol));
  // The write stands before "&& ok", so one failed key does not keep the later ones from being
  // tried.
  ok = ini.WriteString(kSite, "Address", site.Address) && ok;
  ok = ini.WriteString(kSite, "User", site.User) && ok;
  ok = ini.WriteString(kSite, "Folder", site.Folder) && ok;
  ok = ini.WriteString(kSite, "CaFile", site.CaFile) && ok;
  ok = ini.WriteString(kSite, "KeyFile", site.KeyFile) && ok;
  ok = ini.WriteString(kSite, "OnlyChanged", site.OnlyChanged ? "1" : "0") && ok;
  ok = ini.WriteString(kSite, "StopOnFailure", site.StopOnFailure ? "1" : "0") && ok;
  ok = ini.WriteInteger(kSite, "Connections", site.Connections) && ok;
  return ok;
}
