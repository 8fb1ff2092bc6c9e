// Publishing a project that holds only its home page, on a real X server with a window manager
// (openbox), through the real message box and summary: the question about the linked pages that
// are not in the project stands over the main window and names them; Yes adds them, so the
// summary names nothing left behind and the upload program gets the files they use. The binary
// starts its own Xvfb and has its own main, on the xcb platform.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/Global.h"
#include "app/Main.h"
#include "model/pro.h"
#include "platform/ui/modal.h"
#include "publish/Proinfo.h"
#include "tests/app/testwindow.h"
#include "tests/support/testdrive.h"
#include "tests/x11/x11main.h"

namespace {

// The modal window of type T once the window manager has put it on the screen.
template <typename T>
T* ShownModal() {
  auto* w = dynamic_cast<T*>(QApplication::activeModalWidget());
  return w && w->windowHandle() && w->windowHandle()->isExposed() ? w : nullptr;
}

TEST(X11Publish, TheQuestionAboutLinkedPagesAddsThemAndEverythingTheyUseGoesUp) {
  if (!g_server) GTEST_SKIP() << g_noServer;
  if (!TXServer::HasWindowManager()) GTEST_SKIP() << "openbox is not installed";
  TTestDrive drive;
  ASSERT_TRUE(g_server->StartWindowManager(drive.Root())) << g_server->Error();
  drive.Write("web/index.htm", "<title>Home</title><a href=\"more/b.htm\">b</a>");
  drive.Write("web/more/b.htm", "<title>B</title><img src=\"../pics/b.gif\">");
  drive.Write("web/pics/b.gif", "gif");
  drive.Write("web/site.zpj", "1\r\nD:\\WEB\\index.htm\r\n");
  drive.Write("PRG/pubwiz.sh", "#!/bin/sh\ncd \"$(dirname \"$0\")\"\ncp pubwiz.ini ran.ini\n");
  std::filesystem::permissions(drive.Host("PRG/pubwiz.sh"), std::filesystem::perms(0755));
  drive.Write(
      "PRG/zendrel.INI",
      "[Main]\r\nLast Project=D:\\WEB\\SITE.ZPJ\r\n[Programs]\r\nPubWiz=D:\\PRG\\pubwiz.sh\r\n");
  TQtModalDriver real;
  InstallModalDriver(&real);
  TTestWindow form;
  form.Make("D:\\PRG\\zendrel");
  form->show();
  ASSERT_TRUE(WaitUntil([&] { return form->windowHandle() && form->windowHandle()->isExposed(); }));

  QString question;
  QRect box;
  bool summaryLeftNothing = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* m = ShownModal<QMessageBox>(); m && question.isEmpty()) {
      question = m->text();
      box = m->frameGeometry();
      if (const char* shot = getenv("ZENDREL_X11_SHOT"))  // for a look by hand
        std::system((std::string("import -window root ") + shot).c_str());
      m->button(QMessageBox::Yes)->click();
    } else if (auto* s = ShownModal<TProInfoDlg>()) {
      summaryLeftNothing = s->NotPublishedList->isHidden();
      s->accept();
    }
  });
  answer.start(50);
  QTimer::singleShot(0, [&] { form->z_pro_publish->trigger(); });
  const bool ran = WaitUntil([&] { return drive.Exists("PRG/ran.ini"); });
  answer.stop();
  const QRect window = form->frameGeometry();
  const int pages = Project->PageCount();
  const std::string handOff = drive.Read("PRG/ran.ini");
  form.reset();
  InstallModalDriver(nullptr);
  g_server->StopWindowManager();

  ASSERT_FALSE(question.isEmpty()) << "no question";
  EXPECT_TRUE(question.contains(QStringLiteral("D:\\web\\more\\b.htm"))) << question.toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral("The 1 file that only they link to")))
      << question.toStdString();
  EXPECT_TRUE(window.intersects(box)) << "box at " << box.x() << "," << box.y();
  EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(box));
  ASSERT_TRUE(ran) << "the upload program did not run";
  EXPECT_TRUE(summaryLeftNothing);
  EXPECT_EQ(pages, 2);
  EXPECT_NE(handOff.find("File3=D:\\WEB\\PICS\\B.GIF"), std::string::npos) << handOff;
}

}  // namespace
