// The upload program on a real X server with a window manager (openbox): the site dialog of the
// first start, and the question about files from outside the upload folder, stand over the upload
// window, not in the screen's corner. The binary starts its own Xvfb and has its own main, on the
// xcb platform.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/ui/modal.h"
#include "tests/support/testdrive.h"
#include "tests/x11/x11main.h"
#include "upload/OutsideDlg.h"
#include "upload/SiteDlg.h"
#include "upload/UploadWnd.h"
#include "upload/keyring.h"
#include "upload/places.h"

namespace {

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

  // The dialog, once the window manager shows it and it has kept its place and size for a
  // fifth of a second (a loaded machine lays it out and moves it in steps), is measured and
  // cancelled.
  QRect dialog, seen;
  int still = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = dynamic_cast<TSiteDlg*>(QApplication::activeModalWidget());
    if (!d || !d->windowHandle() || !d->windowHandle()->isExposed()) return;
    const QRect now = d->frameGeometry();
    still = now == seen ? still + 1 : 0;
    seen = now;
    if (still < 4) return;
    dialog = now;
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
  EXPECT_LE(off.manhattanLength(), 40)
      << "dialog at " << dialog.x() << "," << dialog.y() << ", window at " << window.x() << ","
      << window.y() << " sizes " << dialog.width() << "x" << dialog.height() << " "
      << window.width() << "x" << window.height();
}

// A keyring that holds the password of every site.
class TFullKeyring : public TNoKeyring {
 public:
  bool Available() override { return true; }
  std::optional<std::string> Read(const std::string&) override { return "pw"; }
};

TEST(X11SiteDialog, OutsideFilesAreAskedAboutByFullPathAndEscapeUploadsNothing) {
  if (!g_server) GTEST_SKIP() << g_noServer;
  if (!TXServer::HasWindowManager()) GTEST_SKIP() << "openbox is not installed";
  TTestDrive drive;
  ASSERT_TRUE(g_server->StartWindowManager(drive.Root())) << g_server->Error();
  drive.Write("UPL\\INDEX.HTM", "<HTML>home</HTML>");
  drive.Write("WEB\\PICS\\LOGO.GIF", "GIF89a");
  // A complete site on a port nobody listens on: whatever went up would fail loudly.
  TSiteProfile site;
  site.Address = "127.0.0.1:1";
  site.User = "ann";
  ASSERT_TRUE(SaveSite(SettingsFileIn("D:\\"), site));
  TQtModalDriver real;
  InstallModalDriver(&real);
  TFullKeyring keyring;
  THandOff handOff;
  handOff.Files = {"D:\\UPL\\INDEX.HTM", "D:\\WEB\\PICS\\LOGO.GIF"};
  handOff.HomePage = "INDEX.HTM";
  TUploadWnd wnd("D:\\", handOff, keyring);

  QRect dialog, window;
  QStringList rows;
  bool cancelDefault = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = dynamic_cast<TOutsideDlg*>(QApplication::activeModalWidget());
    if (!d || !d->windowHandle() || !d->windowHandle()->isExposed() || !dialog.isNull()) return;
    dialog = d->frameGeometry();
    window = wnd.frameGeometry();
    for (QTreeWidgetItemIterator it(d->FileList); *it; ++it) rows << (*it)->text(0);
    cancelDefault = d->CancelBtn->isDefault() && d->CancelBtn->hasFocus();
    if (const char* shot = getenv("ZENDREL_X11_SHOT"))
      std::system(("import -window root " + std::string(shot)).c_str());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(d, &esc);
  });
  poll.start(50);
  wnd.show();
  ASSERT_TRUE(WaitUntil([&] { return wnd.isActiveWindow(); }));
  QTimer::singleShot(0, [&] { wnd.UploadBtnClick(); });
  const bool asked = WaitUntil([&] { return !dialog.isNull(); });
  WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }, 2000);
  const bool running = wnd.Running();
  wnd.hide();
  InstallModalDriver(nullptr);
  g_server->StopWindowManager();
  ASSERT_TRUE(asked) << "no question about the outside files";
  EXPECT_EQ(rows, QStringList({QString::fromStdString(drive.Host("WEB/PICS").string()),
                               QString::fromStdString(drive.Host("WEB/PICS/LOGO.GIF").string())}));
  EXPECT_TRUE(cancelDefault) << "Cancel is the default and has the focus";
  EXPECT_FALSE(running) << "Escape uploads nothing";
  EXPECT_LE((dialog.center() - window.center()).manhattanLength(), 40);
}

}  // namespace
