// A launcher that does not wait, on a real X server: a second Execute while its program runs
// starts nothing and brings the program's window to the front, with a window manager (openbox)
// and without one; the same with a real browser (dillo, small enough to install anywhere). The
// binary starts its own Xvfb and has its own main, on the xcb platform.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "platform/ui/execute.h"
#include "platform/ui/launchhost.h"
#include "tests/support/msgrecorder.h"
#include "tests/support/testdrive.h"
#include "tests/x11/x11main.h"
#include "tests/x11/xprobe.h"

namespace {

namespace fs = std::filesystem;

// Handles events until Done holds or Ms have passed.
class X11Launch : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!g_server) GTEST_SKIP() << g_noServer;
    probe_ = std::make_unique<TXProbe>(g_server->Display());
    ASSERT_TRUE(probe_->Ok());
    // A copy per test on D:, so that a parallel run's instances of the same file never count.
    fs::copy_file(ZENDREL_WINDOWPROG, drive_.Host("WINPROG"));
    program_ = fs::canonical(drive_.Host("WINPROG")).string();
  }

  void TearDown() override {
    if (!g_server) return;
    for (pid_t p : ProcessesOf(program_)) kill(p, SIGKILL);
    for (pid_t p : ownStarts_) EndChild(p, 0);
    EXPECT_TRUE(WaitUntil([&] { return ProcessesOf(program_).empty(); }, 2000));
    g_server->StopWindowManager();
  }

  // The window titled Title once it is shown (managed, with a window manager); 0 after 3 s.
  xcb_window_t Shown(const std::string& title) {
    xcb_window_t w = 0;
    WaitUntil([&] {
      w = probe_->Titled(title);
      return w && (managed_ ? probe_->WmState(w) == 1u : probe_->Viewable(w));
    });
    return w;
  }

  // A window of the test's own process, for the user to turn to.
  xcb_window_t ShowOther() {
    other_ = std::make_unique<QWidget>();
    other_->setWindowTitle("other");
    other_->show();
    return Shown("other");
  }

  void Execute(TExecute& exec, const char* parameter) {
    exec.SetParameter(parameter);
    exec.Execute();
  }

  std::vector<pid_t> Running() const { return ProcessesOf(program_); }

  // Ends the program's processes and waits until they are gone.
  bool EndProgram() {
    for (pid_t p : Running()) kill(p, SIGTERM);
    return WaitUntil([&] { return Running().empty(); });
  }

  TMsgRecorder messages_;
  TTestDrive drive_;
  std::unique_ptr<TXProbe> probe_;
  std::unique_ptr<QWidget> other_;
  std::string program_;
  bool managed_ = false;
  std::vector<pid_t> ownStarts_;  // processes the test started itself
};

// The same with openbox running.
class X11LaunchManaged : public X11Launch {
 protected:
  void SetUp() override {
    X11Launch::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!TXServer::HasWindowManager()) GTEST_SKIP() << "openbox is not installed";
    ASSERT_TRUE(g_server->StartWindowManager(drive_.Root())) << g_server->Error();
    managed_ = true;
  }
};

TEST_F(X11LaunchManaged, SecondExecuteActivatesTheIconifiedWindow) {
  TExecute exec("D:\\WINPROG", false, nullptr);
  Execute(exec, "first");
  const xcb_window_t first = Shown("first");
  ASSERT_NE(first, 0u);
  const std::vector<pid_t> started = Running();
  ASSERT_EQ(started.size(), 1u);

  // The user iconifies it and works in another window.
  const xcb_window_t otherWin = ShowOther();
  ASSERT_NE(otherWin, 0u);
  probe_->Iconify(first);
  probe_->Activate(otherWin);
  ASSERT_TRUE(WaitUntil(
      [&] { return probe_->WmState(first) == 3u && probe_->ActiveWindow() == otherWin; }));

  Execute(exec, "second");
  EXPECT_EQ(Running(), started);
  EXPECT_TRUE(WaitUntil([&] {
    return probe_->ActiveWindow() == first && probe_->WmState(first) == 1u &&
           probe_->Above(first, otherWin);
  })) << "active "
      << probe_->ActiveWindow() << ", wanted " << first;

  // Once the program has ended, the next Execute starts it again with the new argument.
  ASSERT_TRUE(EndProgram());
  Execute(exec, "third");
  EXPECT_NE(Shown("third"), 0u);
  EXPECT_EQ(Running().size(), 1u);
  EXPECT_NE(Running(), started);
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(X11Launch, WithoutWindowManagerSecondExecuteRaisesAndFocuses) {
  // A window manager that has ended leaves its root property behind; the launcher must not
  // take it for a running one.
  if (TXServer::HasWindowManager()) {
    ASSERT_TRUE(g_server->StartWindowManager(drive_.Root())) << g_server->Error();
    g_server->StopWindowManager();
  }
  TExecute exec("D:\\WINPROG", false, nullptr);
  Execute(exec, "first");
  const xcb_window_t first = Shown("first");
  ASSERT_NE(first, 0u);
  const std::vector<pid_t> started = Running();
  ASSERT_EQ(started.size(), 1u);

  const xcb_window_t otherWin = ShowOther();
  ASSERT_NE(otherWin, 0u);
  probe_->RaiseAndFocus(otherWin);
  ASSERT_TRUE(probe_->Above(otherWin, first));
  ASSERT_EQ(probe_->Focus(), otherWin);

  Execute(exec, "second");
  EXPECT_EQ(Running(), started);
  EXPECT_TRUE(WaitUntil([&] { return probe_->Above(first, otherWin) && probe_->Focus() == first; }))
      << "focus " << probe_->Focus() << ", wanted " << first;
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(X11LaunchManaged, AnotherInstanceOfTheProgramFileIsActivatedWhenOursHasEnded) {
  TExecute exec("D:\\WINPROG", false, nullptr);
  Execute(exec, "ours");
  ASSERT_NE(Shown("ours"), 0u);
  const std::vector<pid_t> ours = Running();
  ASSERT_EQ(ours.size(), 1u);
  // The user starts the same program file on their own, then closes the launcher's instance.
  ownStarts_.push_back(SpawnChild(program_, {"theirs"}, g_server->Display()));
  const xcb_window_t theirs = Shown("theirs");
  ASSERT_NE(theirs, 0u);
  kill(ours[0], SIGTERM);
  ASSERT_TRUE(WaitUntil([&] { return Running() == ownStarts_; }));

  const xcb_window_t otherWin = ShowOther();
  ASSERT_NE(otherWin, 0u);
  probe_->Activate(otherWin);
  ASSERT_TRUE(WaitUntil([&] { return probe_->ActiveWindow() == otherWin; }));

  Execute(exec, "again");
  EXPECT_EQ(Running(), ownStarts_);
  EXPECT_TRUE(WaitUntil([&] { return probe_->ActiveWindow() == theirs; }));
}

// The live processes of Program whose command line is Program and Argument alone.
std::vector<pid_t> RunningWithArgument(const std::string& program, const std::string& argument) {
  std::vector<pid_t> found;
  for (pid_t p : ProcessesOf(program)) {
    std::ifstream f("/proc/" + std::to_string(p) + "/cmdline", std::ios::binary);
    const std::string cmdline(std::istreambuf_iterator<char>(f), {});
    const std::size_t end = cmdline.find('\0');
    if (end != std::string::npos && cmdline.substr(end + 1) == argument + '\0') found.push_back(p);
  }
  return found;
}

// Ends, when it goes, every process whose HOME is the given folder: the browser and the helper
// daemons it leaves running, which would otherwise outlive the test and stand in the way of the
// next run's.
class TEndProcessesWithHome {
 public:
  explicit TEndProcessesWithHome(std::string home) : home_("HOME=" + std::move(home)) {}
  ~TEndProcessesWithHome() {
    std::vector<pid_t> found;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator("/proc", ec)) {
      const std::string name = e.path().filename().string();
      if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream f(e.path() / "environ", std::ios::binary);
      for (std::string var; std::getline(f, var, '\0');)
        if (var == home_) found.push_back(static_cast<pid_t>(std::stol(name)));
    }
    for (pid_t p : found) kill(p, SIGTERM);
  }
  TEndProcessesWithHome(const TEndProcessesWithHome&) = delete;
  TEndProcessesWithHome& operator=(const TEndProcessesWithHome&) = delete;

 private:
  std::string home_;
};

// A real browser, started by its bare name: the page reaches it as one host path, and a second
// start while it runs brings its window to the front instead of starting another.
TEST_F(X11LaunchManaged, RealBrowserGetsThePageAndComesToTheFront) {
  const std::string browser = FindOnPath("dillo");
  if (browser.empty()) GTEST_SKIP() << "dillo is not installed";
  const std::string page = drive_.Host("WEB/MY PAGE.HTM").string();
  drive_.Write("WEB/MY PAGE.HTM", "<html><head><title>Browser test</title></head><body>x</body>");
  // The browser keeps its settings in the test drive, not in the user's home.
  const std::string home = getenv("HOME") ? getenv("HOME") : "";
  setenv("HOME", drive_.Root().c_str(), 1);
  const TEndProcessesWithHome end(drive_.Root().string());
  TExecute exec("dillo", false, nullptr);
  Execute(exec, "D:\\WEB\\MY PAGE.HTM");
  setenv("HOME", home.c_str(), 1);
  std::vector<pid_t> ours;
  ASSERT_TRUE(WaitUntil([&] {
    ours = RunningWithArgument(fs::canonical(browser).string(), page);
    return ours.size() == 1;
  })) << "no browser process with the page as its one argument";
  const xcb_window_t win = Shown("Dillo: Browser test");
  ASSERT_NE(win, 0u);

  const xcb_window_t otherWin = ShowOther();
  ASSERT_NE(otherWin, 0u);
  probe_->Activate(otherWin);
  ASSERT_TRUE(WaitUntil([&] { return probe_->ActiveWindow() == otherWin; }));
  Execute(exec, "D:\\WEB\\OTHER.HTM");
  EXPECT_TRUE(WaitUntil([&] { return probe_->ActiveWindow() == win; }))
      << "active " << probe_->ActiveWindow() << ", wanted " << win;
  EXPECT_EQ(ProcessesOf(fs::canonical(browser).string()), ours);
  EXPECT_TRUE(messages_.messages.empty());
}

}  // namespace
