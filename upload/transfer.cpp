#include "upload/transfer.h"

#include <curl/curl.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <cstdio>
#include <mutex>

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A curl string list freed with its owner.
struct TSList {
  curl_slist* list = nullptr;
  ~TSList() { curl_slist_free_all(list); }
  void Add(const std::string& s) { list = curl_slist_append(list, s.c_str()); }
};

// A name quoted for curl's SFTP commands: in double quotes, with "\" and '"' escaped.
std::string SftpQuoted(const std::string& path) {
  std::string r = "\"";
  for (const char c : path) {
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  return r + "\"";
}

bool IsDropped(CURLcode rc) {
  switch (rc) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSH:
      return true;
    default:
      return false;
  }
}

bool IsFatal(CURLcode rc) {
  switch (rc) {
    case CURLE_LOGIN_DENIED:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
      return true;
    default:
      return false;
  }
}

// The SHA-256 fingerprint of an SSH key blob as ssh-keygen shows it.
std::string Fingerprint(const char* key, std::size_t len) {
  QByteArray raw =
      len ? QByteArray(key, static_cast<qsizetype>(len)) : QByteArray::fromBase64(QByteArray(key));
  const QByteArray digest = QCryptographicHash::hash(raw, QCryptographicHash::Sha256);
  return "SHA256:" +
         digest.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals).toStdString();
}

const char* KeyTypeName(curl_khtype t) {
  switch (t) {
    case CURLKHTYPE_RSA1:
      return "RSA1";
    case CURLKHTYPE_RSA:
      return "RSA";
    case CURLKHTYPE_DSS:
      return "DSA";
    case CURLKHTYPE_ECDSA:
      return "ECDSA";
    case CURLKHTYPE_ED25519:
      return "ED25519";
    default:
      return "unknown";
  }
}

}  // namespace

struct TTransfer::Impl {
  TSiteProfile site;
  std::string password;
  std::string knownHosts;
  THostKeyAsk askHostKey;
  std::string folderUrl;
  CURL* curl = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  std::string lastServerLine;  // the last reply line the server sent
  std::string hostKeyRefusal;  // set when the host key check refused the server
  bool foldersMade = false;
  const TSentFn* sent = nullptr;

  static int Debug(CURL*, curl_infotype type, char* data, std::size_t size, void* self);
  static int HostKey(CURL*, const curl_khkey* known, const curl_khkey* found, curl_khmatch m,
                     void* self);
  static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow);

  bool IsFtp() const { return site.Protocol == TProtocol::Ftp || site.Protocol == TProtocol::Ftps; }
  void SetCommonOptions();
  void ResetPerRequest();
  TTransferResult Outcome(CURLcode rc, long wantLow = 0, long wantHigh = 0);
  TTransferResult MakeFolders();
  TTransferResult Upload(std::FILE* f, long long size, const std::string& url,
                         const TSList& postQuote);
  TTransferResult Move(const std::string& from, const std::string& to);
  std::string RemotePath(const std::string& name) const;
};

int TTransfer::Impl::Debug(CURL*, curl_infotype type, char* data, std::size_t size, void* self) {
  if (type != CURLINFO_HEADER_IN) return 0;
  auto* me = static_cast<Impl*>(self);
  std::string line(data, size);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.empty()) return 0;
  // An HTTP reply is its status line; the headers after it say nothing to the user.
  const bool http = me->site.Protocol == TProtocol::WebDav;
  if (!http || line.rfind("HTTP/", 0) == 0) me->lastServerLine = line;
  return 0;
}

int TTransfer::Impl::HostKey(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch m,
                             void* self) {
  auto* me = static_cast<Impl*>(self);
  if (m == CURLKHMATCH_OK) return CURLKHSTAT_FINE;
  const std::string print = Fingerprint(found->key, found->len);
  if (m == CURLKHMATCH_MISMATCH) {
    me->hostKeyRefusal = "The server's host key has changed (now " + print +
                         "). It may not be your server; remove its old key from " + me->knownHosts +
                         " only if you know why it changed.";
    return CURLKHSTAT_REJECT;
  }
  if (me->askHostKey && me->askHostKey(KeyTypeName(found->keytype), print))
    return CURLKHSTAT_FINE_ADD_TO_FILE;
  me->hostKeyRefusal = "The server's host key " + print + " was not accepted.";
  return CURLKHSTAT_REJECT;
}

int TTransfer::Impl::Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow) {
  auto* me = static_cast<Impl*>(self);
  if (me->sent && *me->sent) (*me->sent)(static_cast<long long>(ulnow));
  return 0;
}

void TTransfer::Impl::SetCommonOptions() {
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_USERNAME, site.User.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Whatever a server sends back as a body (an error page) is not wanted.
  curl_easy_setopt(
      curl, CURLOPT_WRITEFUNCTION,
      +[](char*, std::size_t size, std::size_t n, void*) { return size * n; });
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
  // A connection that moves nothing for half a minute counts as dropped.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 30L);
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Impl::Debug);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);  // feeds Debug; curl prints nothing itself then
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Impl::Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!site.CaFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, site.CaFile.c_str());
  switch (site.Protocol) {
    case TProtocol::Ftps:
      curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
      [[fallthrough]];
    case TProtocol::Ftp:
      curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS,
                       static_cast<long>(CURLFTP_CREATE_DIR_RETRY));
      break;
    case TProtocol::Sftp:
      curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS,
                       static_cast<long>(CURLFTP_CREATE_DIR_RETRY));
      curl_easy_setopt(curl, CURLOPT_SSH_KNOWNHOSTS, knownHosts.c_str());
      curl_easy_setopt(curl, CURLOPT_SSH_KEYFUNCTION, &Impl::HostKey);
      curl_easy_setopt(curl, CURLOPT_SSH_KEYDATA, this);
      if (site.KeyFile.empty()) {
        // Without a key file only the password is tried, never a key the user did not name.
        curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES,
                         static_cast<long>(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
      } else {
        curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES, static_cast<long>(CURLSSH_AUTH_PUBLICKEY));
        curl_easy_setopt(curl, CURLOPT_SSH_PRIVATE_KEYFILE, site.KeyFile.c_str());
        curl_easy_setopt(curl, CURLOPT_KEYPASSWD, password.c_str());
      }
      break;
    case TProtocol::WebDav:
      curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_ANY));
      curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
      break;
  }
}

void TTransfer::Impl::ResetPerRequest() {
  error[0] = '\0';
  lastServerLine.clear();
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
  curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
  curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
  curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
}

TTransferResult TTransfer::Impl::Outcome(CURLcode rc, long wantLow, long wantHigh) {
  TTransferResult r;
  std::string what = error[0] ? error : curl_easy_strerror(rc);
  if (rc == CURLE_OK && wantLow) {
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    if (code >= wantLow && code <= wantHigh) return r;
    r.Kind = code == 401 ? TTransferResult::Fatal : TTransferResult::Failed;
    r.Reason =
        lastServerLine.empty() ? "The server answered " + std::to_string(code) : lastServerLine;
    return r;
  }
  if (rc == CURLE_OK) return r;
  if (!hostKeyRefusal.empty()) {
    r.Kind = TTransferResult::Fatal;
    r.Reason = hostKeyRefusal;
    return r;
  }
  r.Kind = IsFatal(rc)     ? TTransferResult::Fatal
           : IsDropped(rc) ? TTransferResult::Dropped
                           : TTransferResult::Failed;
  if (rc == CURLE_PEER_FAILED_VERIFICATION)
    what = "The server's certificate could not be verified (" + what + ").";
  r.Reason = lastServerLine.empty() || IsDropped(rc) ? what : lastServerLine + " (" + what + ")";
  return r;
}

// WebDAV needs each collection of the remote folder made before a file is put into it.
TTransferResult TTransfer::Impl::MakeFolders() {
  const std::string root = "https://" + ServerOf(site.Address) + "/";
  for (std::size_t at = folderUrl.find('/', root.size()); at != std::string::npos;
       at = folderUrl.find('/', at + 1)) {
    ResetPerRequest();
    curl_easy_setopt(curl, CURLOPT_URL, folderUrl.substr(0, at + 1).c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "MKCOL");
    const TTransferResult r = Outcome(curl_easy_perform(curl), 200, 299);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    if (r.Kind != TTransferResult::Ok && code != 405) return r;  // 405: it is there already
  }
  foldersMade = true;
  return {};
}

TTransferResult TTransfer::Impl::Upload(std::FILE* f, long long size, const std::string& url,
                                        const TSList& postQuote) {
  ResetPerRequest();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_READDATA, f);
  curl_easy_setopt(curl, CURLOPT_SEEKDATA, f);
  curl_easy_setopt(
      curl, CURLOPT_SEEKFUNCTION, +[](void* file, curl_off_t offset, int origin) {
        return fseeko(static_cast<std::FILE*>(file), offset, origin) == 0 ? CURL_SEEKFUNC_OK
                                                                          : CURL_SEEKFUNC_CANTSEEK;
      });
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
  curl_easy_setopt(curl, CURLOPT_POSTQUOTE, postQuote.list);
  const CURLcode rc = curl_easy_perform(curl);
  return site.Protocol == TProtocol::WebDav ? Outcome(rc, 200, 299) : Outcome(rc);
}

TTransferResult TTransfer::Impl::Move(const std::string& from, const std::string& to) {
  ResetPerRequest();
  TSList headers;
  headers.Add("Destination: " + to);
  headers.Add("Overwrite: T");
  curl_easy_setopt(curl, CURLOPT_URL, from.c_str());
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "MOVE");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
  const TTransferResult r = Outcome(curl_easy_perform(curl), 200, 299);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  return r;
}

// The remote path of a name in the site's folder as SFTP commands take it: absolute, or
// relative to the login folder.
std::string TTransfer::Impl::RemotePath(const std::string& name) const {
  std::string folder = site.Folder;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder.empty() ? name : folder + "/" + name;
}

TTransfer::TTransfer(const TSiteProfile& site, std::string password, std::string knownHosts,
                     THostKeyAsk askHostKey)
    : impl_(std::make_unique<Impl>()) {
  GlobalInit();
  impl_->site = site;
  impl_->password = std::move(password);
  impl_->knownHosts = std::move(knownHosts);
  impl_->askHostKey = std::move(askHostKey);
  impl_->folderUrl = FolderUrl(site);
  impl_->curl = curl_easy_init();
  impl_->SetCommonOptions();
}

TTransfer::~TTransfer() {
  curl_easy_cleanup(impl_->curl);
  // The password stays in memory no longer than the connection.
  std::fill(impl_->password.begin(), impl_->password.end(), '\0');
}

TTransferResult TTransfer::Put(const std::string& hostPath, const std::string& remoteName,
                               long long size, const TSentFn& sent) {
  Impl& m = *impl_;
  for (const char c : remoteName)
    if (static_cast<unsigned char>(c) < 0x20 || c == '/')
      return {TTransferResult::Failed, "The name " + remoteName + " cannot be used on a server."};
  std::FILE* f = std::fopen(hostPath.c_str(), "rb");
  if (!f) return {TTransferResult::Failed, "The file " + hostPath + " cannot be read."};
  m.hostKeyRefusal.clear();
  const std::string temp = ".upload-" + remoteName;
  TTransferResult r;
  TSList quote;
  if (m.site.Protocol == TProtocol::WebDav && !m.foldersMade) r = m.MakeFolders();
  if (m.IsFtp()) {
    quote.Add("RNFR " + temp);
    quote.Add("RNTO " + remoteName);
  } else if (m.site.Protocol == TProtocol::Sftp) {
    // An SFTP rename does not replace a file, so the old one goes first ("*": it may be absent).
    quote.Add("*rm " + SftpQuoted(m.RemotePath(remoteName)));
    quote.Add("rename " + SftpQuoted(m.RemotePath(temp)) + " " +
              SftpQuoted(m.RemotePath(remoteName)));
  }
  m.sent = &sent;
  char* escTemp = curl_easy_escape(m.curl, temp.c_str(), static_cast<int>(temp.size()));
  char* escName = curl_easy_escape(m.curl, remoteName.c_str(), static_cast<int>(remoteName.size()));
  if (r.Kind == TTransferResult::Ok) r = m.Upload(f, size, m.folderUrl + escTemp, quote);
  if (r.Kind == TTransferResult::Ok && m.site.Protocol == TProtocol::WebDav)
    r = m.Move(m.folderUrl + escTemp, m.folderUrl + escName);
  curl_free(escTemp);
  curl_free(escName);
  m.sent = nullptr;
  std::fclose(f);
  return r;
}

bool ProtocolAvailable(TProtocol p) {
  GlobalInit();
  const curl_version_info_data* v = curl_version_info(CURLVERSION_NOW);
  const std::string want = p == TProtocol::Sftp ? "sftp" : p == TProtocol::WebDav ? "https" : "ftp";
  for (const char* const* proto = v->protocols; *proto; ++proto)
    if (want == *proto) return p != TProtocol::Ftps || (v->features & CURL_VERSION_SSL);
  return false;
}
