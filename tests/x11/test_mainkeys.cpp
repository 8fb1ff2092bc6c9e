// The main window's keys as the user presses them on a real X server with a window manager
// (openbox): the keys go through the server (xdotool) to whatever has the focus. The arrow keys
// in the page list show each page they reach and leave the keyboard in the list; Ctrl+Y redoes
// in the editor pane, also after a page switch; the List Editor's OK has an access key. The binary
// starts its own Xvfb and has its own main, on the xcb platform.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/Global.h"
#include "app/Main.h"
#include "markup/List.h"
#include "markup/MarkupCommands.h"
#include "model/pro.h"
#include "platform/ui/header.h"
#include "platform/ui/launchhost.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"
#include "platform/ui/modal.h"
#include "tests/app/testwindow.h"
#include "tests/support/testdrive.h"
#include "tests/x11/x11main.h"

namespace {

std::string Page(const std::string& title) {
  return "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD>\r\n<BODY>\r\n</BODY></HTML>\r\n";
}

class X11MainKeys : public testing::Test {
 protected:
  void SetUp() override {
    if (!g_server) GTEST_SKIP() << g_noServer;
    if (!TXServer::HasWindowManager()) GTEST_SKIP() << "openbox is not installed";
    xdotool_ = FindOnPath("xdotool");
    if (xdotool_.empty()) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(g_server->StartWindowManager(drive_.Root())) << g_server->Error();
    drive_.Write("web/index.htm", Page("Home"));
    drive_.Write("web/a.htm", Page("Page A"));
    drive_.Write("web/b.htm", Page("Page B"));
    drive_.Write("web/site.zpj", "1\r\nD:\\WEB\\index.htm\r\nD:\\WEB\\a.htm\r\nD:\\WEB\\b.htm\r\n");
    drive_.Write("PRG/zendrel.INI", "[Main]\r\nLast Project=D:\\WEB\\SITE.ZPJ\r\n");
    InstallModalDriver(&real_);
    form_.Make("D:\\PRG\\zendrel");
    form_->show();
    ASSERT_TRUE(WaitUntil([&] {
      if (QApplication::activeWindow() != form_.get()) form_->activateWindow();
      return form_->windowHandle()->isExposed() && QApplication::activeWindow() == form_.get();
    }));
    ASSERT_EQ(Shown(), "Home");
    form_->Memo1->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == form_->Memo1; }));
  }

  void TearDown() override {
    form_.reset();
    InstallModalDriver(nullptr);
    if (g_server) g_server->StopWindowManager();
  }

  // Plays Args of xdotool on the server, then lets the window take what it sent.
  void Xdotool(const std::vector<std::string>& args) {
    const pid_t pid = SpawnChild(xdotool_, args, g_server->Display());
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_TRUE(WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args.front();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    WaitUntil([&] { return std::chrono::steady_clock::now() > end; });
  }
  void Key(const std::string& key) { Xdotool({"key", "--delay", "40", key}); }
  void Type(const std::string& text) { Xdotool({"type", "--delay", "40", text}); }

  std::string Shown() const { return form_->Header1->SectionText(1); }
  QWidget* Focus() const { return QApplication::focusWidget(); }

  TTestDrive drive_;
  TQtModalDriver real_;
  TTestWindow form_;
  std::string xdotool_;
};

// Tab from the editor pane into the page list, then the keys that move through it: each shows
// the page it reaches, the text typed in the page left written to its file first, and the
// keyboard stays in the list. Enter gives the keyboard back to the editor pane.
TEST_F(X11MainKeys, KeysInThePageListShowThePageTheyReach) {
  Key("ctrl+End");
  Type("typed");
  const std::string typed = form_->Memo1->GetText();
  ASSERT_NE(typed.find("typed"), std::string::npos);
  Key("Tab");
  ASSERT_EQ(Focus(), form_->PageListBox);
  const struct {
    const char* key;
    int index;
    const char* title;
    const char* file;
  } steps[] = {
      {"Down", 1, "Page A", "web/a.htm"}, {"Down", 2, "Page B", "web/b.htm"},
      {"Up", 1, "Page A", "web/a.htm"},   {"Home", 0, "Home", "web/index.htm"},
      {"End", 2, "Page B", "web/b.htm"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.key);
    Key(step.key);
    EXPECT_EQ(form_->PageListBox->ItemIndex(), step.index);
    EXPECT_EQ(Shown(), step.title);
    EXPECT_EQ(Project->SelectedTitle(), step.title);
    EXPECT_EQ(form_->Memo1->GetText(), drive_.Read(step.file));
    EXPECT_EQ(Focus(), form_->PageListBox);
  }
  EXPECT_EQ(drive_.Read("web/index.htm"), typed);
  Key("Return");
  EXPECT_EQ(Focus(), form_->Memo1);
  EXPECT_EQ(Shown(), "Page B");
}

// Undo and redo go the same steps back and forth, word by word; Ctrl+Y and Ctrl+Shift+Z both
// redo, and the page's history outlives a switch to another page and back.
TEST_F(X11MainKeys, CtrlYRedoesTheStepsUndoTook) {
  const std::string base = form_->Memo1->GetText();
  Key("ctrl+End");
  Type(" beta gamma");
  ASSERT_EQ(form_->Memo1->GetText(), base + " beta gamma");
  std::vector<std::string> seen;
  const auto press = [&](const char* key) {
    Key(key);
    seen.push_back(form_->Memo1->GetText().substr(base.size()));
  };
  for (const char* key : {"ctrl+z", "ctrl+z", "ctrl+z", "ctrl+y", "ctrl+shift+z", "ctrl+z"})
    press(key);
  EXPECT_EQ(seen, (std::vector<std::string>{" beta ", " ", "", " ", " beta ", " "}));

  Key("Tab");
  Key("Down");
  ASSERT_EQ(Shown(), "Page A");
  Key("Up");
  ASSERT_EQ(Shown(), "Home");
  Key("Return");
  ASSERT_EQ(Focus(), form_->Memo1);
  seen.clear();
  press("ctrl+y");
  press("ctrl+y");
  EXPECT_EQ(seen, (std::vector<std::string>{" beta ", " beta gamma"}));
}

// The List Editor through the real dialog: the entry typed, Enter adds it, Alt+O is OK (no
// "o" typed into the box), and the list goes into the page.
TEST_F(X11MainKeys, ListEditorTakesEnterAsAddAndAltOAsOk) {
  Key("ctrl+End");
  Key("Return");
  const std::string base = form_->Memo1->GetText();
  pid_t played = 0;
  std::string stuck;
  QElapsedTimer clock;
  clock.start();
  QTimer keys;
  QObject::connect(&keys, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && clock.elapsed() > 8000) {  // never left standing should the keys miss it
      stuck = modal->objectName().toStdString();
      modal->close();
      return;
    }
    if (played || !modal || modal->objectName() != "ListDlg" || !modal->isActiveWindow()) return;
    played = SpawnChild(xdotool_, {"key", "--delay", "40", "o", "n", "e", "Return", "alt+o"},
                        g_server->Display());
  });
  keys.start(50);
  QTimer::singleShot(0, [&] { form_.Program().Markup.UnOrderedListBtn->click(); });
  ASSERT_TRUE(WaitUntil([&] { return played && !QApplication::activeModalWidget(); }));
  keys.stop();
  waitpid(played, nullptr, 0);
  EXPECT_EQ(stuck, "");
  EXPECT_EQ(form_->Memo1->GetText().substr(base.size()), "\r\n<ul>\r\n  <li> one\r\n</ul>");
}

}  // namespace
