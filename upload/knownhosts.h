#pragma once
// The SSH host keys the user accepted, in a file of OpenSSH's known_hosts form: one line a key,
// "host type base64" for port 22 and "[host]:port type base64" for any other, so that a key
// holds for its own port only and `ssh-keygen -F "[host]:port" -f FILE` finds it.

#include <string>
#include <string_view>

enum class THostKeyMatch {
  Known,    // the file holds this key for this host and port
  Unknown,  // it holds no key of this type for them
  Changed,  // it holds another key of this type for them
};

// The name that stands for host and port in the file ("example.org", "[127.0.0.1]:2222").
std::string KnownHostName(std::string_view host, int port);

// The key type named inside a key blob as the server sent it ("ssh-ed25519"); empty when the
// blob does not name one.
std::string KeyTypeOfBlob(std::string_view blob);

// Looks the key blob up for host and port in the file at Path (a missing file holds nothing).
THostKeyMatch CheckHostKey(const std::string& path, std::string_view host, int port,
                           std::string_view blob);

// Adds the key for host and port at the end of the file (made when missing); false when it
// could not be written.
bool AddHostKey(const std::string& path, std::string_view host, int port, std::string_view blob);

// Host and port of a server address "host", "host:port" or "[v6]:port"; the port DefaultPort
// when it names none.
std::pair<std::string, int> HostAndPort(std::string_view server, int defaultPort);
