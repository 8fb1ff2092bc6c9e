#pragma once
// Where the site's password is kept: the desktop's keyring (keyring.h), never a file. Without a
// keyring the password is asked for each upload. Tests put a store of their own in its place.

#include <optional>
#include <string>

class TPasswordStore {
 public:
  virtual ~TPasswordStore() = default;
  // Whether a keyring answers at all.
  virtual bool Available() = 0;
  // The password kept for Key; nothing when none is kept or there is no keyring.
  virtual std::optional<std::string> Read(const std::string& key) = 0;
  // Keeps Password for Key; false when the keyring refused or is missing.
  virtual bool Write(const std::string& key, const std::string& password) = 0;
  virtual void Forget(const std::string& key) = 0;
};
