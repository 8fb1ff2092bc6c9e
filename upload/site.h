#pragma once
// The site profile: where the published site goes and how to reach it. Kept in the upload
// program's own settings file; the password is never part of it.

#include <string>

#include "platform/core/shortstr.h"

enum class TProtocol { Ftp, Ftps, Sftp, WebDav };

// How many transfers to the site may run at once.
inline constexpr int kDefaultConnections = 4;
inline constexpr int kMaxConnections = 16;

struct TSiteProfile {
  TProtocol Protocol = TProtocol::Ftp;
  std::string Address;  // "host", "host:port" or a URL; only its host and port are used
  std::string User;
  std::string Folder;          // the remote folder of the site; empty for the login folder
  std::string CaFile;          // a host file of certificates to trust besides the system's (TLS)
  std::string KeyFile;         // SFTP: a private key file; the password then unlocks it
  bool OnlyChanged = true;     // skip files the manifest shows as already uploaded
  bool StopOnFailure = false;  // after a file that failed for good: stop, or go on
  int Connections = kDefaultConnections;  // transfers at once
};

// The protocol's name in the settings file and on screen ("FTP", "FTP with TLS", ...).
const char* ProtocolName(TProtocol p);

// The server part of the profile's address: "host" or "host:port", without scheme, user or
// path. Empty when the address holds no host.
std::string ServerOf(const std::string& address);

// The URL of the remote folder, ending in "/": the protocol's scheme, the server and the
// folder with each name escaped. An absolute FTP folder is marked as such ("%2F"); a relative
// SFTP folder lies below the login folder ("~").
std::string FolderUrl(const TSiteProfile& site);

// The site's identity for its manifest and its keyring entry: protocol, user, server, folder.
std::string SiteKey(const TSiteProfile& site);

// Whether the profile names a server and a user: without them nothing can be uploaded.
bool IsComplete(const TSiteProfile& site);

// Reads and writes the profile in section "Site" of the settings file at DosPath. Reading a
// missing file gives the defaults; Save reports whether the file was written.
TSiteProfile LoadSite(const ShortString& dosPath);
bool SaveSite(const ShortString& dosPath, const TSiteProfile& site);
