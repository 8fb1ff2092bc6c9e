// The program entry run as a process of its own on the offscreen platform, ended by a scripted
// user: the event loop really ends, the close road writes "Last Project", and nothing is
// printed, even where no runtime folder is set (as in a root shell).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct TRun {
  bool ended = false;
  int exitCode = -1;
  QByteArray output;  // stdout and stderr
  QString settings;   // the settings file beside the program, empty when none was written
};

TRun RunProgram(const char* end) {
  TRun run;
  QTemporaryDir dir;
  const QString exe = dir.filePath(QStringLiteral("zendrel"));
  if (!QFile::copy(QStringLiteral(ZENDREL_PROGRAMRUN), exe)) return run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("ZENDREL_TEST_END"), QString::fromLatin1(end));
  env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(exe, {});
  run.ended = p.waitForFinished(20000);
  if (!run.ended) p.kill();
  p.waitForFinished();
  run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  run.output = p.readAll();
  QFile ini(dir.filePath(QStringLiteral("zendrel.INI")));
  if (ini.open(QIODevice::ReadOnly)) run.settings = QString::fromLatin1(ini.readAll());
  return run;
}

TEST(Program, ClosingTheWindowEndsTheProgramAndWritesTheLastProject) {
  const TRun run = RunProgram("close");
  ASSERT_TRUE(run.ended) << "the event loop did not end";
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output.toStdString(), "");
  EXPECT_TRUE(run.settings.contains(QStringLiteral("Last Project=<new>")))
      << run.settings.toStdString();
}

TEST(Program, ExitEndsTheProgramWithoutWritingSettings) {
  const TRun run = RunProgram("exit");
  ASSERT_TRUE(run.ended) << "the event loop did not end";
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output.toStdString(), "");
  EXPECT_EQ(run.settings.toStdString(), "");
}

}  // namespace
