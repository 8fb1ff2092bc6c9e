#include "tests/x11/x11main.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <chrono>
#include <memory>
#include <thread>

TXServer* g_server = nullptr;
std::string g_noServer;

bool WaitUntil(const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  TXServer server;
  std::unique_ptr<QApplication> app;
  if (server.Start()) {
    // The program under test and the programs it starts use this server.
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // No session bus belongs to the private server; without an address libdbus would try to
    // autolaunch one through it.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    app = std::make_unique<QApplication>(argc, argv);
    g_server = &server;
  } else {
    g_noServer = server.Error();
  }
  const int rc = RUN_ALL_TESTS();
  g_server = nullptr;
  app.reset();  // before the server goes, or Qt ends the process on the broken connection
  return rc;
}
