/*
 * Turns a failed transfer into a kind, a cause and a sentence for the user. Describe picks by the
 * library's code first; where that is too coarse, DescribeHttp and DescribeStore look at the
 * server's reply number and DescribeFolder at the protocol. Words supplies the tail of the
 * sentence, and Make joins the two. The kind matters most to a run, since it separates what is
 * worth retrying from what ends one file or the whole upload.
 */
#include "upload/failure.h"

#include <curl/curl.h>

namespace {

using K = TTransferResult;

// The server's words after the sentence: its reply line ("HTTP/1.1 " left off) where it sent
// one and Server says it matters, else the transfer library's.
std::string Words(const TFailureFacts& f, bool server) {
  std::string line = f.ServerLine;
  // "HTTP/1.1 403 Forbidden" becomes "403 Forbidden". With no space in the line, find gives npos,
  // adding 1 wraps it to 0, and nothing is erased.
  if (line.starts_with("HTTP/")) line.erase(0, std::min(line.find(' ') + 1, line.size()));
  // Both tails begin with a space, so Make can append them directly; without a server line the
  // library's words are used even when the server's were asked for.
  if (server && !line.empty()) return " The server said: " + line;
  return f.Library.empty() ? std::string() : " Details: " + f.Library + ".";
}

K Make(K::TKind kind, TCause cause, const std::string& sentence, const std::string& words) {
  return {kind, cause, sentence + words};
}

std::string FolderName(const TSiteProfile& site) {
  return site.Folder.empty() ? "(the login folder)" : site.Folder;
}

// An HTTP answer outside 200-299 (WebDAV).
K DescribeHttp(const TFailureFacts& f, const TSiteProfile& site) {
  const std::string words = Words(f, true);
  // Answers about the login, the folder or the space are Fatal, since the next file would meet
  // them too. A WebDAV server answers 409 when the parent folder of the file does not exist, hence
  // its place beside 404. An unlisted number, such as 415, costs only this file.
  switch (f.Response) {
    case 401:
      return Make(K::Fatal, TCause::Login, "The server refused the user name or password.", words);
    case 403:
    case 405:
      return Make(K::Fatal, TCause::Folder,
                  "The remote folder " + FolderName(site) + " cannot be written.", words);
    case 404:
    case 409:
      return Make(K::Fatal, TCause::Folder,
                  "The remote folder " + FolderName(site) + " is not there.", words);
    case 507:
      return Make(K::Fatal, TCause::DiskFull, "The server has no room for the site.", words);
    default:
      return Make(K::Failed, TCause::File, "The server did not take the file.", words);
  }
}

// An FTP reply that refused to store a file.
K DescribeStore(const TFailureFacts& f, const TSiteProfile& site) {
  const std::string words = Words(f, true);
  // 452 and 552 are FTP's replies for storage that has run out; any other refusal, such as 553, is
  // put down to the folder.
  if (f.Response == 452 || f.Response == 552)
    return Make(K::Fatal, TCause::DiskFull, "The server has no room for the file.", words);
  return Make(K::Fatal, TCause::Folder,
              "The remote folder " + FolderName(site) + " cannot be written.", words);
}

// The remote folder refused: FTP could not change into it, SFTP could not make a file in it.
K DescribeFolder(const TFailureFacts& f, const TSiteProfile& site) {
  const bool sftp = site.Protocol == TProtocol::Sftp;
  // Only SFTP can tell the two cases apart by code. For FTP the same code means that changing into
  // the folder was refused, which is told as a missing folder.
  const bool denied = sftp && static_cast<CURLcode>(f.Code) == CURLE_REMOTE_ACCESS_DENIED;
  return Make(
      K::Fatal, TCause::Folder,
      "The remote folder " + FolderName(site) + (denied ? " cannot be written." : " is not there."),
      Words(f, !sftp));
}

}  // namespace

TTransferResult Describe(const TFailureFacts& f, const TSiteProfile& site) {
  const auto code = static_cast<CURLcode>(f.Code);
  const std::string server = ServerOf(site.Address);
  const std::string library = Words(f, false);
  const std::string said = Words(f, true);
  // CURLE_OK gets here when the request itself went through but the HTTP answer was a refusal.
  // Call this for failures only: a 201 would come out as Failed.
  switch (code) {
    case CURLE_OK:
      return DescribeHttp(f, site);
    case CURLE_ABORTED_BY_CALLBACK:
      return {K::Cancelled, TCause::Cancelled, "Cancelled."};
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
      return Make(K::Dropped, TCause::Unreachable, "The server " + server + " cannot be reached.",
                  library);
    case CURLE_OPERATION_TIMEDOUT:
      // Both cases may be retried; only the cause differs, as a timeout before the login means the
      // server was never really reached.
      return Make(K::Dropped, f.LoggedIn ? TCause::Dropped : TCause::Unreachable,
                  "The server " + server + " did not answer in time.", library);
    case CURLE_LOGIN_DENIED:
      return Make(K::Fatal, TCause::Login,
                  site.KeyFile.empty() ? "The server refused the user name or password."
                                       : "The server refused the user name or the SSH key.",
                  said);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
      return Make(K::Fatal, TCause::Certificate,
                  "The server's certificate could not be verified, so nothing was sent. For a "
                  "certificate you made yourself, name it under Certificate in the Site dialog.",
                  library);
    case CURLE_USE_SSL_FAILED:
      return Make(K::Fatal, TCause::Certificate, "The server does not offer TLS.", said);
    case CURLE_SSL_CONNECT_ERROR:
      // Dropped, unlike the Fatal certificate cases above: a handshake can also fail because the
      // connection broke, so another try may work.
      return Make(K::Dropped, TCause::Certificate,
                  "The secure connection to the server could not be made.", library);
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
      return DescribeFolder(f, site);
    case CURLE_REMOTE_DISK_FULL:
      return Make(K::Fatal, TCause::DiskFull, "The server has no room for the file.", library);
    case CURLE_UPLOAD_FAILED:
      return DescribeStore(f, site);
    case CURLE_QUOTE_ERROR:
      // Failed and not Fatal, so the files after this one still get their turn.
      return Make(K::Failed, TCause::File,
                  "The file went up but could not be renamed over the old one.", said);
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return Make(K::Fatal, TCause::Other, "The site's address cannot be used.", library);
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_SSH:
      // These codes mean the exchange broke down midway rather than that the server refused the
      // file, so they are worth another try.
      return Make(K::Dropped, TCause::Dropped, "The connection to the server broke off.", library);
    default:
      return Make(K::Failed, TCause::File, "The file could not be uploaded.", library);
  }
}
