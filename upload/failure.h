#pragma once
// What went wrong with a transfer, told so that a user understands it, with the server's own
// words after it, and how the run takes it.

#include <string>

#include "upload/site.h"

enum class TCause {
  None,
  Cancelled,    // the user stopped the run
  Unreachable,  // no connection could be made
  Dropped,      // the connection broke off
  Login,        // user name, password or key refused
  Certificate,  // the server's certificate or TLS refused
  HostKey,      // the SSH host key refused
  Folder,       // the remote folder is not there or cannot be written
  DiskFull,     // the server has no room
  File,         // this file was refused or could not be read
  Other,        // the site cannot be reached as set up (its address)
};

struct TTransferResult {
  enum TKind {
    Ok,
    Dropped,    // the connection failed or broke off: worth another try after a pause
    Failed,     // this file was refused; the next may still go up
    Fatal,      // nothing will go up: login refused, certificate or host key not accepted
    Cancelled,  // the user stopped it
  };
  TKind Kind = Ok;
  TCause Cause = TCause::None;
  std::string Reason;  // for the user, the server's words after it
};

// What the transfer library and the server said, for Describe.
struct TFailureFacts {
  int Code = 0;            // the library's result code (CURLcode)
  long Response = 0;       // the server's last reply code (FTP or HTTP), 0 when none
  std::string Library;     // the library's words for it
  std::string ServerLine;  // the server's last reply line, empty when none
  bool LoggedIn = false;   // the login was done before it failed
};

// The result for a failed request on Site's server.
TTransferResult Describe(const TFailureFacts& facts, const TSiteProfile& site);
