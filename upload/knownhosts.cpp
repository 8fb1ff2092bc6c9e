#include "upload/knownhosts.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <fstream>
#include <mutex>
#include <sstream>

namespace {

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

std::string Base64(std::string_view blob) {
  return QByteArray(blob.data(), static_cast<qsizetype>(blob.size())).toBase64().toStdString();
}

// Whether the comma-separated host list of a line names Name.
bool NamesHost(std::string_view hosts, const std::string& name) {
  while (!hosts.empty()) {
    const std::size_t comma = std::min(hosts.find(','), hosts.size());
    if (Lower(hosts.substr(0, comma)) == name) return true;
    hosts.remove_prefix(std::min(comma + 1, hosts.size()));
  }
  return false;
}

}  // namespace

std::string KnownHostName(std::string_view host, int port) {
  const std::string h = Lower(host);
  return port == 22 ? h : "[" + h + "]:" + std::to_string(port);
}

std::string KeyTypeOfBlob(std::string_view blob) {
  if (blob.size() < 4) return {};
  const auto len = static_cast<std::size_t>(static_cast<unsigned char>(blob[0])) << 24 |
                   static_cast<std::size_t>(static_cast<unsigned char>(blob[1])) << 16 |
                   static_cast<std::size_t>(static_cast<unsigned char>(blob[2])) << 8 |
                   static_cast<std::size_t>(static_cast<unsigned char>(blob[3]));
  if (len == 0 || len > 64 || blob.size() < 4 + len) return {};
  return std::string(blob.substr(4, len));
}

THostKeyMatch CheckHostKey(const std::string& path, std::string_view host, int port,
                           std::string_view blob) {
  const std::string name = KnownHostName(host, port);
  const std::string type = KeyTypeOfBlob(blob);
  const std::string key = Base64(blob);
  std::ifstream file(path);
  THostKeyMatch match = THostKeyMatch::Unknown;
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    std::string hosts, lineType, lineKey;
    if (!(words >> hosts >> lineType >> lineKey) || hosts[0] == '#' || hosts[0] == '@') continue;
    if (lineType != type || !NamesHost(hosts, name)) continue;
    if (lineKey == key) return THostKeyMatch::Known;
    match = THostKeyMatch::Changed;
  }
  return match;
}

bool AddHostKey(const std::string& path, std::string_view host, int port, std::string_view blob) {
  static std::mutex one;
  const std::lock_guard lock(one);
  const std::string line =
      KnownHostName(host, port) + " " + KeyTypeOfBlob(blob) + " " + Base64(blob) + "\n";
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool ok = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  return close(fd) == 0 && ok;
}

std::pair<std::string, int> HostAndPort(std::string_view server, int defaultPort) {
  std::string_view host = server;
  std::string_view port;
  if (server.starts_with('[')) {
    const std::size_t close = server.find(']');
    host = server.substr(1, close == std::string_view::npos ? close : close - 1);
    if (close != std::string_view::npos && server.substr(close + 1).starts_with(':'))
      port = server.substr(close + 2);
  } else if (const std::size_t colon = server.find(':');
             colon != std::string_view::npos &&
             server.find(':', colon + 1) == std::string_view::npos) {
    host = server.substr(0, colon);
    port = server.substr(colon + 1);
  }
  int p = 0;
  for (const char c : port) {
    if (c < '0' || c > '9' || p > 65535) return {std::string(host), defaultPort};
    p = p * 10 + (c - '0');
  }
  return {std::string(host), port.empty() || p == 0 || p > 65535 ? defaultPort : p};
}
