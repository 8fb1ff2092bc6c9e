// The frames of the program's dialogs as a window manager (openbox) sees them on a real X
// server: what it lets the user do with each window. The binary starts its own Xvfb and has its
// own main, on the xcb platform.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/core/msgbox.h"
#include "platform/ui/Progres.h"
#include "platform/ui/Titledlg.h"
#include "platform/ui/modal.h"
#include "tests/support/testdrive.h"
#include "tests/x11/x11main.h"
#include "tests/x11/xprobe.h"

namespace {

class X11Frames : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!g_server) GTEST_SKIP() << g_noServer;
    if (!TXServer::HasWindowManager()) GTEST_SKIP() << "openbox is not installed";
    ASSERT_TRUE(g_server->StartWindowManager(drive_.Root())) << g_server->Error();
    probe_ = std::make_unique<TXProbe>(g_server->Display());
    ASSERT_TRUE(probe_->Ok());
  }
  void TearDown() override {
    if (g_server) g_server->StopWindowManager();
  }

  struct TFrame {
    bool managed = false;
    std::vector<std::string> actions;  // what the window manager lets the user do
    std::vector<std::uint32_t> motif;  // flags, functions, decorations, ... as the window asks
  };

  // The frame of the window titled Title once the window manager manages it.
  TFrame FrameOf(const std::string& title) {
    TFrame f;
    f.managed = WaitUntil([&] {
      const xcb_window_t w = probe_->Titled(title);
      if (!w || probe_->WmState(w) != 1u) return false;
      f.actions = probe_->AtomNames(w, "_NET_WM_ALLOWED_ACTIONS");
      f.motif = probe_->Values32(w, "_MOTIF_WM_HINTS");
      return !f.actions.empty() && f.motif.size() >= 3;
    });
    return f;
  }

  // No minimise or maximise button and a size the user cannot change; the system menu and the
  // close box as asked. (Openbox keeps minimising from its own menu and never takes the close
  // box away, whatever a window asks, so those two are read from the window's request.)
  static void ExpectFrame(const TFrame& f, bool closeBox) {
    ASSERT_TRUE(f.managed) << "the window was not managed";
    const auto allowed = [&](const char* a) {
      return std::find(f.actions.begin(), f.actions.end(), a) != f.actions.end();
    };
    EXPECT_FALSE(allowed("_NET_WM_ACTION_MAXIMIZE_HORZ"));
    EXPECT_FALSE(allowed("_NET_WM_ACTION_MAXIMIZE_VERT"));
    EXPECT_FALSE(allowed("_NET_WM_ACTION_RESIZE"));
    constexpr std::uint32_t kFunctions = 1, kDecorations = 2;
    constexpr std::uint32_t kFuncMinimize = 8, kFuncMaximize = 16, kFuncClose = 32;
    constexpr std::uint32_t kDecorMenu = 16, kDecorMinimize = 32, kDecorMaximize = 64;
    const std::uint32_t flags = f.motif[0], functions = f.motif[1], decorations = f.motif[2];
    ASSERT_EQ(flags & (kFunctions | kDecorations), kFunctions | kDecorations);
    EXPECT_FALSE(functions & (kFuncMinimize | kFuncMaximize));
    EXPECT_FALSE(decorations & (kDecorMinimize | kDecorMaximize));
    EXPECT_EQ(bool(functions & kFuncClose), closeBox);
    EXPECT_EQ(bool(decorations & kDecorMenu), closeBox);
  }

  TTestDrive drive_;
  std::unique_ptr<TXProbe> probe_;
};

// A plain box and the question about a file changed on disk, answered by its default button.
TEST_F(X11Frames, MessageBoxHasNeitherMinimiseNorMaximise) {
  SetApplicationTitle("Zendrel");
  TQtModalDriver real;
  for (const TMsgButtons buttons : {TMsgButtons::Ok, TMsgButtons::KeepTakeCancel}) {
    TFrame frame;
    QTimer::singleShot(0, [&] {
      frame = FrameOf("Zendrel");
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        box->defaultButton() ? box->defaultButton()->click()
                             : box->button(QMessageBox::Ok)->click();
      else if (QWidget* w = QApplication::activeModalWidget())
        w->close();
    });
    const TMsgResult answer = real.Message(TMsgKind::Plain, buttons, "x");
    ExpectFrame(frame, true);
    EXPECT_EQ(answer, buttons == TMsgButtons::Ok ? TMsgResult::Ok : TMsgResult::Cancel);
  }
}

TEST_F(X11Frames, PromptAndProgressWindow) {
  TPLineDlg& prompt = PLineDlg();
  prompt.setWindowTitle("Page Title");
  prompt.show();
  ExpectFrame(FrameOf("Page Title"), true);
  prompt.hide();

  ProgressDlg().Start("Loading Project", "", "", 0, 2, true);
  ExpectFrame(FrameOf("Loading Project"), false);
  ProgressDlg().Finish();
}

}  // namespace
