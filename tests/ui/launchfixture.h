#pragma once
// Small shell scripts on the test drive D: standing in for outside programs.

#include <sys/stat.h>

#include <QTest>
#include <string>

#include "tests/support/testdrive.h"

class TScripts {
 public:
  // Writes an executable script below D: and gives its host path.
  std::string Script(const std::string& rel, const std::string& body) {
    drive.Write(rel, "#!/bin/sh\n" + body);
    const std::string host = drive.Host(rel).string();
    chmod(host.c_str(), 0755);
    return host;
  }
  // The host folder of D:, for scripts that write beside themselves.
  std::string Dir() const { return drive.Root().string(); }
  // Waits until a file below D: exists.
  bool WaitFor(const std::string& rel, int ms = 5000) {
    return QTest::qWaitFor([&] { return drive.Exists(rel); }, ms);
  }

  TTestDrive drive;
};
