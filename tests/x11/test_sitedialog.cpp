// The upload program's first start on a real X server with a window manager (openbox): the site
// dialog it opens by itself stands over the upload window, not in the screen's corner. The binary
// starts its own Xvfb and has its own main, on the xcb platform.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/ui/modal.h"
#include "tests/support/testdrive.h"
#include "tests/x11/x11main.h"
#include "upload/SiteDlg.h"
#include "upload/UploadWnd.h"
#include "upload/keyring.h"

namespace {

bool WaitUntil(const std::function<bool()>& done, int ms = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class TNoKeyring : public TPasswordStore {
 public:
  bool Available() override { return false; }
  std::optional<std::string> Read(const std::string&) override { return std::nullopt; }
  bool Write(const std::string&, const std::string&) override { return false; }
  void Forget(const std::string&) override {}
};

TEST(X11SiteDialog, FirstStartShowsTheSiteDialogOverTheWindow) {
  if (!g_server) GTEST_SKIP() << g_noServer;
  if (!TXServer::HasWindowManager()) GTEST_SKIP() << "openbox is not installed";
  TTestDrive drive;
  ASSERT_TRUE(g_server->StartWindowManager(drive.Root())) << g_server->Error();
  TQtModalDriver real;
  InstallModalDriver(&real);
  TNoKeyring keyring;
  THandOff handOff;
  handOff.Files = {"D:\\INDEX.HTM"};
  handOff.HomePage = "INDEX.HTM";
  TUploadWnd wnd("D:\\", handOff, keyring);

  // The dialog, once the window manager shows it, is measured and cancelled.
  QRect dialog;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = dynamic_cast<TSiteDlg*>(QApplication::activeModalWidget());
    if (!d || !d->windowHandle() || !d->windowHandle()->isExposed()) return;
    dialog = d->frameGeometry();
    d->reject();
  });
  poll.start(50);
  wnd.show();
  const bool asked = WaitUntil([&] { return !dialog.isNull(); });
  const QRect window = wnd.frameGeometry();
  wnd.hide();
  InstallModalDriver(nullptr);
  g_server->StopWindowManager();
  ASSERT_TRUE(asked) << "no site dialog";
  const QPoint off = dialog.center() - window.center();
  EXPECT_LE(off.manhattanLength(), 40) << "dialog at " << dialog.x() << "," << dialog.y()
                                       << ", window at " << window.x() << "," << window.y();
}

}  // namespace
