// The outside program launcher, with shell scripts on D: as the outside programs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <string>

#include "platform/ui/execute.h"
#include "platform/ui/launchhost.h"
#include "tests/ui/launchfixture.h"
#include "tests/uisupport/scripted.h"

namespace {

// Writes the argument count and the arguments, one per line, to args.txt beside itself.
const char* kRecorder =
    "d=$(dirname \"$0\")\nprintf '%s\\n' \"$#\" \"$@\" > \"$d/args.tmp\"\n"
    "mv \"$d/args.tmp\" \"$d/args.txt\"\n";

// Counts its starts in starts.txt, then runs until the file stop appears beside it (or its
// folder goes).
const char* kLingerer =
    "d=$(dirname \"$0\")\necho x >> \"$d/starts.txt\"\n"
    "while [ -d \"$d\" ] && [ ! -e \"$d/stop\" ]; do sleep 0.05; done\n";

}  // namespace

TEST(Execute, ArgumentArrivesAsOneHostPath) {
  TScripts s;
  s.Script("BIN/REC.SH", kRecorder);
  s.drive.Write("WEB/MY PAGE.HTM", "x");
  QWidget form;
  TExecute exec("D:\\bin\\rec.sh", true, nullptr);
  exec.SetForm(&form);
  exec.SetParameter("D:\\WEB\\my page.htm");
  exec.Execute();
  EXPECT_EQ(s.drive.Read("BIN/args.txt"), "1\n" + s.drive.Host("WEB/MY PAGE.HTM").string() + "\n");
  EXPECT_EQ(exec.GetCommandLine(), "D:\\bin\\rec.sh D:\\WEB\\my page.htm");
  EXPECT_EQ(exec.GetInstance(), 0);
  EXPECT_TRUE(Script().asked.empty());

  // No parameter: no argument; a text that is not a DOS path passes as it stands.
  exec.SetParameter("");
  exec.Execute();
  EXPECT_EQ(s.drive.Read("BIN/args.txt"), "0\n");
  EXPECT_EQ(exec.GetCommandLine(), "D:\\bin\\rec.sh");
  exec.SetParameter("a b;$(x)");
  exec.Execute();
  EXPECT_EQ(s.drive.Read("BIN/args.txt"), "1\na b;$(x)\n");
}

TEST(Execute, WaitingKeepsTheFormDisabledButServedAndEnablesItAfter) {
  TScripts s;
  s.Script("SLOW.SH", "sleep 0.4\necho done > \"$(dirname \"$0\")/done.txt\"\n");
  QWidget form;
  form.show();
  TExecute exec("D:\\SLOW.SH", true, nullptr);
  exec.SetForm(&form);
  int ticks = 0;
  bool disabledDuringWait = true;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    ++ticks;
    disabledDuringWait = disabledDuringWait && !form.isEnabled();
  });
  timer.start(20);
  exec.Execute();
  timer.stop();
  EXPECT_TRUE(s.drive.Exists("done.txt"));
  EXPECT_GT(ticks, 3);
  EXPECT_TRUE(disabledDuringWait);
  EXPECT_TRUE(form.isEnabled());
}

TEST(Execute, SecondStartWhileRunningStartsNothingAndAfterItEndedStartsAgain) {
  TScripts s;
  s.Script("LINGER.SH", kLingerer);
  TExecute exec("D:\\LINGER.SH", false, nullptr);
  exec.SetParameter("D:\\A.HTM");
  exec.Execute();
  ASSERT_TRUE(exec.Started());
  ASSERT_TRUE(s.WaitFor("starts.txt"));
  exec.SetParameter("D:\\B.HTM");
  exec.Execute();
  EXPECT_FALSE(exec.ActivateRunning());
  QTest::qWait(200);
  EXPECT_EQ(s.drive.Read("starts.txt"), "x\n");

  s.drive.Write("stop", "");
  ASSERT_TRUE(QTest::qWaitFor([&] { return exec.ActivateRunning(); }, 5000));
  std::remove(s.drive.Host("stop").c_str());
  exec.Execute();
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.drive.Read("starts.txt") == "x\nx\n"; }, 5000));
  s.drive.Write("stop", "");
  EXPECT_TRUE(Script().asked.empty());
}

TEST(Execute, StartFailuresGiveThePlatformCodesAndTexts) {
  TScripts s;
  s.drive.Write("PLAIN.TXT", "not a program");
  s.Script("NOINTERP.SH", "");
  s.drive.Write("NOINTERP.SH", "#!/no/such/shell\n");
  s.Script("FILE.SH", "");
  s.drive.Write("BIN/BLOB", "\x01\x02\x03 binary");
  chmod(s.drive.Host("BIN/BLOB").c_str(), 0755);
  chmod(s.drive.Host("PLAIN.TXT").c_str(), 0644);
  struct Case {
    const char* program;
    Word code;
    std::string text;
  } cases[] = {
      {"D:\\MISSING.EXE", 2, "File was not found.\r\nD:\\MISSING.EXE D:\\A.HTM"},
      {"D:\\NODIR\\PROG", 3, "Path was not found.\r\nD:\\NODIR\\PROG D:\\A.HTM"},
      {"D:\\FILE.SH\\PROG", 3, "Path was not found.\r\nD:\\FILE.SH\\PROG D:\\A.HTM"},
      {"D:\\NOINTERP.SH", 2, "File was not found.\r\nD:\\NOINTERP.SH D:\\A.HTM"},
      {"D:\\PLAIN.TXT", 5, StartErrorText(5, "")},
      {"D:\\BIN", 5, StartErrorText(5, "")},
      {"D:\\BIN\\BLOB", 11, StartErrorText(11, "")},
  };
  for (const Case& c : cases) {
    Script().Reset();
    TExecute exec(c.program, false, nullptr);
    exec.SetParameter("D:\\A.HTM");
    exec.Execute();
    EXPECT_EQ(exec.GetInstance(), c.code) << c.program;
    EXPECT_FALSE(exec.Started());
    ASSERT_EQ(Script().asked.size(), 1u) << c.program;
    EXPECT_EQ(Script().asked[0].msgKind, TMsgKind::Warning);
    EXPECT_EQ(Script().asked[0].text, c.text);
  }
  EXPECT_EQ(StartErrorText(5, ""),
            "Attempt was made to dynamically link to a task, or there was a sharing or "
            "network-protection error.");
  EXPECT_EQ(StartErrorText(0, "X"), "");
  EXPECT_EQ(StartErrorText(4, "P A"), "The program could not be started (error 4).\r\nP A");
}

TEST(Execute, WaitingLauncherFailureEnablesTheFormBeforeTheBox) {
  TScripts s;
  QWidget form;
  TExecute exec("D:\\MISSING.EXE", true, nullptr);
  exec.SetForm(&form);
  bool enabledAtBox = false;
  Script().OnAsk = [&](const TAsked&) { enabledAtBox = form.isEnabled(); };
  exec.Execute();
  ASSERT_EQ(Script().Messages(),
            std::vector<std::string>{"File was not found.\r\nD:\\MISSING.EXE"});
  EXPECT_TRUE(enabledAtBox);
  EXPECT_EQ(exec.GetInstance(), 2);
}

TEST(Execute, WaitingLauncherWithoutFormShowsTheCodeBugBox) {
  TScripts s;
  s.Script("REC.SH", kRecorder);
  TExecute exec("D:\\REC.SH", true, nullptr);
  exec.Execute();
  ASSERT_EQ(Script().asked.size(), 1u);
  EXPECT_EQ(Script().asked[0].msgKind, TMsgKind::Information);
  EXPECT_EQ(Script().asked[0].text, "Code Bug:\r\nCall TExecute.SetForm");
  QTest::qWait(100);
  EXPECT_FALSE(s.drive.Exists("args.txt"));
}

TEST(Execute, ShellStartRunsAnExecutableInItsFolder) {
  TScripts s;
  s.Script("TOOLS/PWD.SH", "pwd > \"$(dirname \"$0\")/pwd.txt\"\n");
  QWidget owner, form;
  TExecute exec("D:\\TOOLS\\PWD.SH", true, &owner);
  exec.SetForm(&form);
  exec.Execute();
  EXPECT_EQ(s.drive.Read("TOOLS/pwd.txt"), s.drive.Host("TOOLS").string() + "\n");
}

namespace {

// Restores an environment variable at the end of a test.
class TKeptVariable {
 public:
  explicit TKeptVariable(const char* name) : name_(name) {
    const char* v = getenv(name);
    had_ = v != nullptr;
    if (v) value_ = v;
  }
  ~TKeptVariable() {
    if (had_)
      setenv(name_, value_.c_str(), 1);
    else
      unsetenv(name_);
  }
  TKeptVariable(const TKeptVariable&) = delete;
  TKeptVariable& operator=(const TKeptVariable&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string value_;
};

}  // namespace

// A windowed editor on PATH first, then VISUAL and EDITOR, then the desktop's opener.
TEST(Execute, PlainEditorNameFindsATextEditor) {
  TScripts s;
  const TKeptVariable path("PATH"), visual("VISUAL"), editor("EDITOR");
  const std::string sh = FindOnPath("sh");
  ASSERT_FALSE(sh.empty());
  setenv("PATH", s.drive.Host("BIN").c_str(), 1);
  const std::string opener = s.Script("BIN/xdg-open", kRecorder);
  const std::string ed = s.Script("ED.SH", kRecorder);
  EXPECT_EQ(HostProgramOf("NOTEPAD.EXE"), opener);
  setenv("VISUAL", "ed --with-options", 1);  // not a program name alone: passed over
  setenv("EDITOR", ed.c_str(), 1);
  EXPECT_EQ(HostProgramOf("NOTEPAD.EXE"), ed);
  EXPECT_EQ(HostProgramOf("notepad.exe"), ed);
  setenv("VISUAL", ed.c_str(), 1);
  unsetenv("EDITOR");
  EXPECT_EQ(HostProgramOf("NOTEPAD.EXE"), ed);
  const std::string windowed = s.Script("BIN/mousepad", kRecorder);
  EXPECT_EQ(HostProgramOf("NOTEPAD.EXE"), windowed);
  EXPECT_EQ(HostProgramOf("mousepad"), windowed);
  EXPECT_EQ(HostProgramOf("sh"), "");
  setenv("PATH", ("/nowhere:" + std::filesystem::path(sh).parent_path().string()).c_str(), 1);
  EXPECT_EQ(HostProgramOf("sh"), sh);
}

// What the commands check before they start a program: it resolves as Execute resolves it.
TEST(Execute, ProgramExistsAsTheLauncherFindsIt) {
  TScripts s;
  const std::string rec = s.Script("BIN/REC.SH", kRecorder);
  s.drive.Write("PLAIN.TXT", "x");
  const struct {
    std::string name;
    bool exists;
  } cases[] = {
      {"D:\\bin\\rec.sh", true},
      {rec, true},
      {"sh", true},
      {"D:\\PLAIN.TXT", true},
      {"", false},
      {"D:\\BIN", false},
      {"D:\\MISSING", false},
      {"no-such-program-here", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramExists(c.name), c.exists) << c.name;
}

// A new program path forgets the instance of the old program: the next Execute starts the new
// one instead of raising the old one.
TEST(Execute, NewProgramNameStartsTheNewProgramWhileTheOldRuns) {
  TScripts s;
  s.Script("LINGER.SH", kLingerer);
  s.Script("REC.SH", kRecorder);
  TExecute exec("D:\\LINGER.SH", false, nullptr);
  exec.SetParameter("D:\\A.HTM");
  exec.Execute();
  ASSERT_TRUE(s.WaitFor("starts.txt"));
  exec.SetProgramName("D:\\LINGER.SH");  // unchanged: the running instance is kept
  EXPECT_FALSE(exec.ActivateRunning());
  exec.SetProgramName("D:\\REC.SH");
  EXPECT_TRUE(exec.ActivateRunning());
  exec.Execute();
  EXPECT_TRUE(s.WaitFor("args.txt"));
  s.drive.Write("stop", "");
  EXPECT_TRUE(Script().asked.empty());
}
