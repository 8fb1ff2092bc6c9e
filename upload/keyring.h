#pragma once
// TKeyring: the password store of the upload program (passwordstore.h).

#include <optional>
#include <string>

#include "upload/passwordstore.h"

// The desktop's keyring (Secret Service or KWallet), through QtKeychain; its plain-file
// fallback is never used.
class TKeyring : public TPasswordStore {
 public:
  bool Available() override;
  std::optional<std::string> Read(const std::string& key) override;
  bool Write(const std::string& key, const std::string& password) override;
  void Forget(const std::string& key) override;

 private:
  std::optional<bool> available_;
};
