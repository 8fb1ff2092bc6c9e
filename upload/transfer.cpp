#include "upload/transfer.h"

#include <curl/curl.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <mutex>

#include "upload/knownhosts.h"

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

// The SHA-256 fingerprint of an SSH key blob as ssh-keygen shows it.
std::string Fingerprint(std::string_view blob) {
  const QByteArray digest = QCryptographicHash::hash(
      QByteArrayView(blob.data(), static_cast<qsizetype>(blob.size())), QCryptographicHash::Sha256);
  return "SHA256:" +
         digest.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals).toStdString();
}

// "ED25519", "RSA"... for a key type as the blob names it.
std::string KeyTypeName(const std::string& type) {
  if (type == "ssh-ed25519") return "ED25519";
  if (type == "ssh-rsa") return "RSA";
  if (type == "ssh-dss") return "DSA";
  if (type.starts_with("ecdsa-")) return "ECDSA";
  return type.empty() ? "unknown" : type;
}

// The questions about host keys, one at a time for all connections of the program.
std::mutex g_hostKeyQuestion;

}  // namespace

struct TTransfer::Impl {
  TTransferSetup setup;
  const std::atomic<bool>* cancel = nullptr;
  bool ignoreCancel = false;  // while a failed file's leftovers are removed
  std::string folderUrl;
  CURL* curl = nullptr;
  CURLM* multi = nullptr;  // runs each request; keeps the connection between them
  char error[CURL_ERROR_SIZE] = {};
  std::string lastServerLine;   // the last reply line the server sent
  std::string hostKeyRefusal;   // set when the host key check refused the server
  std::string readProblem;      // set when the file being sent changed or failed to read
  std::string* body = nullptr;  // where a listing goes; elsewhere a reply's body is dropped
  bool loggedIn = false;
  bool folderSeen = false;  // WebDAV: the remote folder was found on this connection
  // The file being sent.
  int fd = -1;
  long long size = 0;
  long long left = 0;
  QCryptographicHash hash{QCryptographicHash::Sha256};
  const TSentFn* sent = nullptr;

  static std::size_t Header(char* data, std::size_t size, std::size_t n, void* self);
  static int HostKey(void* self, int keytype, const char* key, std::size_t keylen);
  static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow);
  static std::size_t ReadPiece(char* buf, std::size_t size, std::size_t n, void* self);
  static int Seek(void* self, curl_off_t offset, int origin);
  static std::size_t Write(char* data, std::size_t size, std::size_t n, void* self);

  const TSiteProfile& site() const { return setup.Site; }
  bool IsFtp() const {
    return site().Protocol == TProtocol::Ftp || site().Protocol == TProtocol::Ftps;
  }
  bool Cancelled() const { return cancel && cancel->load() && !ignoreCancel; }
  CURLcode Perform();
  void SetCommonOptions();
  void SetProtocolOptions();
  void ResetPerRequest();
  TTransferResult Outcome(CURLcode rc, long wantLow = 0, long wantHigh = 0);
  TTransferResult SeeFolder();
  TTransferResult Upload(const std::string& url, const TSList& postQuote);
  TTransferResult Move(const std::string& from, const std::string& to);
  TTransferResult Command(const std::string& command);
  bool Lists(const std::string& name);
  std::string RemotePath(const std::string& name) const;
};

// Every reply line of an FTP server, and an HTTP server's status line and headers.
std::size_t TTransfer::Impl::Header(char* data, std::size_t size, std::size_t n, void* self) {
  auto* me = static_cast<Impl*>(self);
  std::string line(data, size * n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.empty()) return size * n;
  // An HTTP reply is its status line; the headers after it say nothing to the user.
  const bool http = me->site().Protocol == TProtocol::WebDav;
  if (!http || line.rfind("HTTP/", 0) == 0) me->lastServerLine = line;
  if (!http && line.rfind("230", 0) == 0) me->loggedIn = true;
  return size * n;
}

int TTransfer::Impl::HostKey(void* self, int, const char* key, std::size_t keylen) {
  auto* me = static_cast<Impl*>(self);
  const std::string_view blob(key, keylen);
  const auto [host, port] = HostAndPort(ServerOf(me->site().Address), 22);
  const std::string& file = me->setup.KnownHosts;
  const std::lock_guard one(g_hostKeyQuestion);
  const THostKeyMatch match = CheckHostKey(file, host, port, blob);
  if (match == THostKeyMatch::Known) return CURLKHMATCH_OK;
  const std::string print = Fingerprint(blob);
  if (match == THostKeyMatch::Changed) {
    me->hostKeyRefusal = "The server's host key has changed (now " + print +
                         "). It may not be your server; remove its old key from " + file +
                         " only if you know why it changed.";
    return CURLKHMATCH_MISMATCH;
  }
  if (!me->setup.AskHostKey || !me->setup.AskHostKey(KeyTypeName(KeyTypeOfBlob(blob)), print)) {
    me->hostKeyRefusal = "The server's host key " + print + " was not accepted.";
    return CURLKHMATCH_MISMATCH;
  }
  // Kept for this host and port; a file that cannot be written only means it is asked again.
  if (!file.empty()) AddHostKey(file, host, port, blob);
  return CURLKHMATCH_OK;
}

int TTransfer::Impl::Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow) {
  auto* me = static_cast<Impl*>(self);
  if (me->Cancelled()) return 1;
  if (me->sent && *me->sent) (*me->sent)(static_cast<long long>(ulnow));
  return 0;
}

// Hands the file to curl piece by piece, hashing what is sent. Exactly the examined size goes:
// a file that ends sooner or holds more has changed, and its upload is broken off before the
// rename, so the old file on the server stays.
std::size_t TTransfer::Impl::ReadPiece(char* buf, std::size_t size, std::size_t n, void* self) {
  auto* me = static_cast<Impl*>(self);
  if (me->Cancelled()) return CURL_READFUNC_ABORT;
  const auto want =
      static_cast<std::size_t>(std::min<long long>(me->left, static_cast<long long>(size * n)));
  if (want == 0) return 0;
  const ssize_t got = read(me->fd, buf, want);
  char more;
  if (got <= 0 || (me->left == got && read(me->fd, &more, 1) != 0)) {
    me->readProblem = got < 0 ? "The file could not be read."
                              : "The file changed while it went up; publish again.";
    return CURL_READFUNC_ABORT;
  }
  me->hash.addData(QByteArrayView(buf, got));
  me->left -= got;
  return static_cast<std::size_t>(got);
}

// Only a rewind to the start (an HTTP request sent again, for its authentication).
int TTransfer::Impl::Seek(void* self, curl_off_t offset, int origin) {
  auto* me = static_cast<Impl*>(self);
  if (offset != 0 || origin != SEEK_SET || lseek(me->fd, 0, SEEK_SET) != 0)
    return CURL_SEEKFUNC_CANTSEEK;
  me->left = me->size;
  me->hash.reset();
  return CURL_SEEKFUNC_OK;
}

std::size_t TTransfer::Impl::Write(char* data, std::size_t size, std::size_t n, void* self) {
  auto* me = static_cast<Impl*>(self);
  if (me->body) me->body->append(data, size * n);
  return size * n;
}

// Runs the request set up on the handle. curl's own loop waits a whole second where an FTP
// server's reply came in with the end of a transfer (curl has read it already, so no socket
// wakes it); this loop looks again every few milliseconds instead.
CURLcode TTransfer::Impl::Perform() {
  constexpr int kLookAgainMs = 2;
  curl_multi_add_handle(multi, curl);
  int running = 1;
  while (running && curl_multi_perform(multi, &running) == CURLM_OK && running)
    curl_multi_poll(multi, nullptr, 0, kLookAgainMs, nullptr);
  CURLcode rc = CURLE_FAILED_INIT;
  int queued = 0;
  while (const CURLMsg* msg = curl_multi_info_read(multi, &queued))
    if (msg->msg == CURLMSG_DONE) rc = msg->data.result;
  curl_multi_remove_handle(multi, curl);
  return rc;
}

void TTransfer::Impl::SetCommonOptions() {
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_USERNAME, site().User.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, setup.Password.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Impl::Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Impl::ReadPiece);
  curl_easy_setopt(curl, CURLOPT_READDATA, this);
  curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, &Impl::Seek);
  curl_easy_setopt(curl, CURLOPT_SEEKDATA, this);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
  // A connection that moves nothing for half a minute counts as dropped.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 30L);
  // The server's replies come through the header function; curl's verbose trace would do too,
  // but it slows every transfer.
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Impl::Header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Impl::Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!site().CaFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, site().CaFile.c_str());
  SetProtocolOptions();
}

void TTransfer::Impl::SetProtocolOptions() {
  switch (site().Protocol) {
    case TProtocol::Ftps:
      curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
      [[fallthrough]];
    case TProtocol::Ftp:
      break;
    case TProtocol::Sftp:
      // Host keys are checked here, against a list kept per host and port.
      curl_easy_setopt(curl, CURLOPT_SSH_HOSTKEYFUNCTION, &Impl::HostKey);
      curl_easy_setopt(curl, CURLOPT_SSH_HOSTKEYDATA, this);
      if (site().KeyFile.empty()) {
        // Without a key file only the password is tried, never a key the user did not name.
        curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES,
                         static_cast<long>(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
      } else {
        curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES, static_cast<long>(CURLSSH_AUTH_PUBLICKEY));
        curl_easy_setopt(curl, CURLOPT_SSH_PRIVATE_KEYFILE, site().KeyFile.c_str());
        curl_easy_setopt(curl, CURLOPT_KEYPASSWD, setup.Password.c_str());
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
  readProblem.clear();
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
  curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
  curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
  curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
  curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 0L);
}

TTransferResult TTransfer::Impl::Outcome(CURLcode rc, long wantLow, long wantHigh) {
  long code = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  if (rc == CURLE_OK && (!wantLow || (code >= wantLow && code <= wantHigh))) return {};
  if (!hostKeyRefusal.empty()) return {TTransferResult::Fatal, TCause::HostKey, hostKeyRefusal};
  if (!readProblem.empty()) return {TTransferResult::Failed, TCause::File, readProblem};
  TFailureFacts facts;
  facts.Code = rc;
  facts.Response = code;
  facts.Library = error[0] ? error : (rc == CURLE_OK ? "" : curl_easy_strerror(rc));
  facts.ServerLine = lastServerLine;
  facts.LoggedIn = loggedIn;
  return Describe(facts, site());
}

// WebDAV: asks once a connection whether the remote folder is there, as a server may make a
// missing one for the file put into it, or refuse the file with a reason that names no folder.
// Only "not found" counts: a folder that is there may still answer a plain request with 403.
TTransferResult TTransfer::Impl::SeeFolder() {
  ResetPerRequest();
  curl_easy_setopt(curl, CURLOPT_URL, folderUrl.c_str());
  curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  const CURLcode rc = Perform();
  long code = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  if (rc == CURLE_OK && code != 401 && code != 404) {
    folderSeen = true;
    return {};
  }
  return Outcome(rc, 200, 299);
}

TTransferResult TTransfer::Impl::Upload(const std::string& url, const TSList& postQuote) {
  ResetPerRequest();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
  curl_easy_setopt(curl, CURLOPT_POSTQUOTE, postQuote.list);
  const CURLcode rc = Perform();
  curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
  return site().Protocol == TProtocol::WebDav ? Outcome(rc, 200, 299) : Outcome(rc);
}

TTransferResult TTransfer::Impl::Move(const std::string& from, const std::string& to) {
  ResetPerRequest();
  TSList headers;
  headers.Add("Destination: " + to);
  headers.Add("Overwrite: T");
  curl_easy_setopt(curl, CURLOPT_URL, from.c_str());
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "MOVE");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
  const TTransferResult r = Outcome(Perform(), 200, 299);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  return r;
}

// One FTP or SFTP command in the remote folder, without a transfer.
TTransferResult TTransfer::Impl::Command(const std::string& command) {
  ResetPerRequest();
  TSList quote;
  quote.Add(command);
  curl_easy_setopt(curl, CURLOPT_URL, folderUrl.c_str());
  curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(curl, CURLOPT_QUOTE, quote.list);
  const TTransferResult r = Outcome(Perform());
  curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
  return r;
}

// Whether the remote folder's listing names Name; true too when it cannot be listed.
bool TTransfer::Impl::Lists(const std::string& name) {
  ResetPerRequest();
  std::string listing;
  body = &listing;
  curl_easy_setopt(curl, CURLOPT_URL, folderUrl.c_str());
  curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
  const CURLcode rc = Perform();
  body = nullptr;
  if (rc != CURLE_OK) return true;
  std::size_t pos = 0;
  while (pos < listing.size()) {
    std::size_t end = std::min(listing.find('\n', pos), listing.size());
    std::string_view line(listing.data() + pos, end - pos);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line == name) return true;
    pos = end + 1;
  }
  return false;
}

// The remote path of a name in the site's folder as SFTP commands take it: absolute, or
// relative to the login folder.
std::string TTransfer::Impl::RemotePath(const std::string& name) const {
  std::string folder = site().Folder;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder.empty() ? name : folder + "/" + name;
}

TTransfer::TTransfer(const TTransferSetup& setup, const std::atomic<bool>* cancel)
    : impl_(std::make_unique<Impl>()) {
  GlobalInit();
  impl_->setup = setup;
  impl_->cancel = cancel;
  impl_->folderUrl = FolderUrl(setup.Site);
  impl_->curl = curl_easy_init();
  impl_->multi = curl_multi_init();
  impl_->SetCommonOptions();
}

TTransfer::~TTransfer() {
  curl_multi_cleanup(impl_->multi);
  curl_easy_cleanup(impl_->curl);
  // The password stays in memory no longer than the connection.
  std::fill(impl_->setup.Password.begin(), impl_->setup.Password.end(), '\0');
}

bool TTransfer::LoggedIn() const {
  return impl_->loggedIn;
}

TTransferResult TTransfer::Put(const TSource& source, const std::string& remoteName,
                               const TSentFn& sent, std::string& digest) {
  Impl& m = *impl_;
  for (const char c : remoteName)
    if (static_cast<unsigned char>(c) < 0x20 || c == '/')
      return {TTransferResult::Failed, TCause::File,
              "The name " + remoteName + " cannot be used on a server."};
  std::string reason;
  m.fd = OpenSource(source, reason);
  if (m.fd < 0) return {TTransferResult::Failed, TCause::File, reason};
  m.size = m.left = source.Size;
  m.hash.reset();
  m.hostKeyRefusal.clear();
  const std::string temp = TemporaryName(remoteName);
  TTransferResult r;
  TSList quote;
  if (m.site().Protocol == TProtocol::WebDav && !m.folderSeen) r = m.SeeFolder();
  if (m.IsFtp()) {
    quote.Add("RNFR " + temp);
    quote.Add("RNTO " + remoteName);
  } else if (m.site().Protocol == TProtocol::Sftp) {
    // An SFTP rename does not replace a file, so the old one goes first ("*": it may be absent).
    quote.Add("*rm " + SftpQuoted(m.RemotePath(remoteName)));
    quote.Add("rename " + SftpQuoted(m.RemotePath(temp)) + " " +
              SftpQuoted(m.RemotePath(remoteName)));
  }
  m.sent = &sent;
  char* escTemp = curl_easy_escape(m.curl, temp.c_str(), static_cast<int>(temp.size()));
  char* escName = curl_easy_escape(m.curl, remoteName.c_str(), static_cast<int>(remoteName.size()));
  if (r.Kind == TTransferResult::Ok) r = m.Upload(m.folderUrl + escTemp, quote);
  if (r.Kind == TTransferResult::Ok && m.site().Protocol == TProtocol::WebDav)
    r = m.Move(m.folderUrl + escTemp, m.folderUrl + escName);
  curl_free(escTemp);
  curl_free(escName);
  m.sent = nullptr;
  close(m.fd);
  m.fd = -1;
  if (r.Kind == TTransferResult::Ok) m.loggedIn = true;
  digest = m.hash.result().toHex().toStdString();
  return r;
}

std::string TTransfer::Discard(const std::string& remoteName) {
  Impl& m = *impl_;
  const std::string temp = TemporaryName(remoteName);
  m.ignoreCancel = true;
  curl_easy_setopt(m.curl, CURLOPT_TIMEOUT, 15L);
  TTransferResult r;
  bool gone = false;
  if (m.site().Protocol == TProtocol::WebDav) {
    m.ResetPerRequest();
    char* esc = curl_easy_escape(m.curl, temp.c_str(), static_cast<int>(temp.size()));
    curl_easy_setopt(m.curl, CURLOPT_URL, (m.folderUrl + esc).c_str());
    curl_free(esc);
    curl_easy_setopt(m.curl, CURLOPT_CUSTOMREQUEST, "DELETE");
    r = m.Outcome(m.Perform(), 200, 299);
    long code = 0;
    curl_easy_getinfo(m.curl, CURLINFO_RESPONSE_CODE, &code);
    gone = r.Kind == TTransferResult::Ok || code == 404 || code == 409;  // 409: no folder either
  } else {
    // Commands run before curl changes into the folder: the path goes from the login folder.
    r = m.Command(m.IsFtp() ? "DELE " + m.RemotePath(temp)
                            : "rm " + SftpQuoted(m.RemotePath(temp)));
    // A command that failed because nothing was there leaves nothing behind either.
    gone = r.Kind == TTransferResult::Ok || !m.Lists(temp);
  }
  curl_easy_setopt(m.curl, CURLOPT_TIMEOUT, 0L);
  m.ignoreCancel = false;
  if (gone) return {};
  return "Its temporary file " + temp + " may be left in the remote folder; remove it there (" +
         r.Reason + ").";
}

bool ProtocolAvailable(TProtocol p) {
  GlobalInit();
  const curl_version_info_data* v = curl_version_info(CURLVERSION_NOW);
  const std::string want = p == TProtocol::Sftp ? "sftp" : p == TProtocol::WebDav ? "https" : "ftp";
  for (const char* const* proto = v->protocols; *proto; ++proto)
    if (want == *proto) return p != TProtocol::Ftps || (v->features & CURL_VERSION_SSL);
  return false;
}
