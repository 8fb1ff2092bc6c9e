// A quit arriving while a launcher waits: the wait ends at once, the outside program goes on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "platform/ui/execute.h"
#include "platform/ui/launchhost.h"
#include "tests/ui/launchfixture.h"
#include "tests/uisupport/scripted.h"

TEST(ExecuteQuit, QuitWhileWaitingEndsTheWaitAndLeavesTheProgramRunning) {
  TScripts s;
  s.Script("LONG.SH",
           "d=$(dirname \"$0\")\necho $$ > \"$d/pid.txt\"\n"
           "while [ -d \"$d\" ] && [ ! -e \"$d/stop\" ]; do sleep 0.05; done\n");
  QWidget form;
  TExecute exec("D:\\LONG.SH", true, nullptr);
  exec.SetForm(&form);
  QTimer::singleShot(300, [] { QCoreApplication::exit(3); });
  QElapsedTimer clock;
  clock.start();
  exec.Execute();
  EXPECT_LT(clock.elapsed(), 3000);
  EXPECT_TRUE(form.isEnabled());
  EXPECT_TRUE(Script().asked.empty());
  ASSERT_TRUE(s.drive.Exists("pid.txt"));
  const pid_t pid = static_cast<pid_t>(std::stol(s.drive.Read("pid.txt")));
  EXPECT_NE(ProcessStartTime(pid), 0u);
  s.drive.Write("stop", "");
}
