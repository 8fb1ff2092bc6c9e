#pragma once
// One connection to the site's server, through libcurl: puts files into the remote folder,
// each under a temporary name first and then renamed over the old one, so that a visitor
// never sees a half-written file. The connection is kept open between files.

#include <functional>
#include <memory>
#include <string>

#include "upload/site.h"

struct TTransferResult {
  enum TKind {
    Ok,
    Dropped,  // the connection failed or broke off: worth another try after a pause
    Failed,   // this file was refused; the next may still go up
    Fatal,    // nothing will go up: login refused, certificate or host key not accepted
  };
  TKind Kind = Ok;
  std::string Reason;  // the server's words where it gave any, else what went wrong
};

// Asked when an SFTP server shows a host key that the known hosts list does not hold: its
// type and its SHA-256 fingerprint as "SHA256:..." (base64 without padding). True keeps it.
using THostKeyAsk = std::function<bool(const std::string& keyType, const std::string& fingerprint)>;
// Told the bytes of the current file sent so far.
using TSentFn = std::function<void(long long sent)>;

class TTransfer {
 public:
  // KnownHosts is the host file of accepted SSH host keys (made when the first is accepted).
  TTransfer(const TSiteProfile& site, std::string password, std::string knownHosts,
            THostKeyAsk askHostKey);
  ~TTransfer();
  TTransfer(const TTransfer&) = delete;
  TTransfer& operator=(const TTransfer&) = delete;

  // Uploads the host file HostPath of Size bytes as RemoteName into the remote folder.
  TTransferResult Put(const std::string& hostPath, const std::string& remoteName, long long size,
                      const TSentFn& sent);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Whether the libcurl of this host speaks the protocol.
bool ProtocolAvailable(TProtocol p);
