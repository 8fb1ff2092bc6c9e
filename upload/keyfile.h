#pragma once
// SSH private key files: whether one needs a passphrase, so that a key without one is used
// without any question.

#include <string>

// Whether the private key file at HostPath is protected by a passphrase (OpenSSH's own form
// with a cipher, or PEM marked ENCRYPTED). False for a key without one, and for a file that
// cannot be read or is no key: the login then says what is wrong.
bool KeyNeedsPassphrase(const std::string& hostPath);
