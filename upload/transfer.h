#pragma once
// One connection to the site's server, through libcurl: puts files into the remote folder,
// each under a temporary name first and then renamed over the old one, so that a visitor
// never sees a half-written file. The connection is kept open between files. Several of these
// may work at once, each on a thread of its own.
// The remote folder is never made: every file goes into that one folder, so a folder that is
// not there is a mistyped name, and the first file fails with the folder as its cause (FTP
// cannot change into it, SFTP cannot open a file in it, WebDAV finds no folder there).

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "upload/failure.h"
#include "upload/site.h"
#include "upload/source.h"

// Asked when an SFTP server shows a host key that the known hosts list does not hold: its
// type and its SHA-256 fingerprint as "SHA256:..." (base64 without padding). True keeps it.
using THostKeyAsk = std::function<bool(const std::string& keyType, const std::string& fingerprint)>;
// Told the bytes of the current file sent so far.
using TSentFn = std::function<void(long long sent)>;

// What every connection of a run is made with.
struct TTransferSetup {
  TSiteProfile Site;
  std::string Password;    // or the SSH key's passphrase
  std::string KnownHosts;  // the host file of accepted SSH host keys, made when the first is kept
  THostKeyAsk AskHostKey;  // empty: an unknown host key is refused
};

class TTransfer {
 public:
  // Cancel, when set, interrupts the request under way.
  TTransfer(const TTransferSetup& setup, const std::atomic<bool>* cancel);
  ~TTransfer();
  TTransfer(const TTransfer&) = delete;
  TTransfer& operator=(const TTransfer&) = delete;

  // Uploads Source as RemoteName into the remote folder; the digest of the bytes sent goes to
  // Digest. Exactly the examined Size is sent: a file that changed meanwhile fails.
  TTransferResult Put(const TSource& source, const std::string& remoteName, const TSentFn& sent,
                      std::string& digest);
  // Removes what a failed Put of RemoteName left under its temporary name, even after a
  // cancel; empty when nothing is left, else why the temporary file may still be there.
  std::string Discard(const std::string& remoteName);
  // Whether a login on this connection succeeded.
  bool LoggedIn() const;

  // The temporary name a file goes up under.
  static std::string TemporaryName(const std::string& remoteName) {
    return ".upload-" + remoteName;
  }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Whether the libcurl of this host speaks the protocol.
bool ProtocolAvailable(TProtocol p);
