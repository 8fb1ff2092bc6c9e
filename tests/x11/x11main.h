#pragma once
// The entry point shared by the X11 tests (x11main.cpp): a private X server for the whole run
// and an application on it with the xcb platform. Without a server every test skips.

#include <functional>
#include <string>

#include "tests/x11/xserver.h"

extern TXServer* g_server;      // null when there is no X server to test on
extern std::string g_noServer;  // and why

// Runs the event loop until Done holds, for Ms milliseconds at most; whether it held.
bool WaitUntil(const std::function<bool()>& done, int ms = 10000);
