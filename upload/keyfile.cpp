#include "upload/keyfile.h"

#include <QByteArray>
#include <fstream>
#include <sstream>

namespace {

constexpr std::string_view kOpenSshBegin = "-----BEGIN OPENSSH PRIVATE KEY-----";
constexpr std::string_view kMagic{"openssh-key-v1\0", 15};

// The cipher an OpenSSH key is kept under ("none" when it is not encrypted); empty when the
// text is no such key.
std::string OpenSshCipher(const std::string& text) {
  const std::size_t begin = text.find(kOpenSshBegin);
  if (begin == std::string::npos) return {};
  const std::size_t start = begin + kOpenSshBegin.size();
  const std::size_t end = text.find("-----END", start);
  const QByteArray raw = QByteArray::fromBase64(
      QByteArray::fromStdString(text.substr(start, end == std::string::npos ? end : end - start)));
  const std::string_view blob(raw.constData(), static_cast<std::size_t>(raw.size()));
  if (!blob.starts_with(kMagic) || blob.size() < kMagic.size() + 4) return {};
  const auto* p = reinterpret_cast<const unsigned char*>(blob.data() + kMagic.size());
  const std::size_t len = std::size_t{p[0]} << 24 | std::size_t{p[1]} << 16 |
                          std::size_t{p[2]} << 8 | std::size_t{p[3]};
  if (blob.size() < kMagic.size() + 4 + len) return {};
  return std::string(blob.substr(kMagic.size() + 4, len));
}

}  // namespace

bool KeyNeedsPassphrase(const std::string& hostPath) {
  std::ifstream file(hostPath, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  const std::string t = text.str();
  if (t.find(kOpenSshBegin) != std::string::npos) {
    const std::string cipher = OpenSshCipher(t);
    return !cipher.empty() && cipher != "none";
  }
  return t.find("ENCRYPTED") != std::string::npos;
}
