#include "platform/ui/execute.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/msgbox.h"
#include "platform/ui/launchhost.h"

namespace {

struct TStart {
  Word code = 0;
  pid_t pid = 0;
};

QString Q(const std::string& hostBytes) {
  return QFile::decodeName(QByteArray::fromStdString(hostBytes));
}

// A process with one argument (none when empty), no shell, no terminal streams.
void SetUp(QProcess& p, const std::string& program, std::string_view argument,
           std::string_view workDir) {
  p.setProgram(Q(program));
  if (!argument.empty()) p.setArguments({Q(std::string(argument))});
  if (!workDir.empty()) p.setWorkingDirectory(Q(std::string(workDir)));
  p.setStandardInputFile(QProcess::nullDevice());
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
}

TStart StartDetached(const std::string& program, std::string_view argument,
                     std::string_view workDir) {
  if (Word code = CheckProgramFile(program); code != kInstanceStarted) return {code, 0};
  QProcess p;
  SetUp(p, program, argument, workDir);
  qint64 pid = 0;
  if (!p.startDetached(&pid)) return {kErrFileNotFound, 0};
  return {kInstanceStarted, static_cast<pid_t>(pid)};
}

// A file the shell hands to the desktop's opener instead of running it.
bool ForDesktopOpener(const std::string& file) {
  const Word code = CheckProgramFile(file);
  std::error_code ec;
  return (code == kErrAccessDenied || code == kErrBadExe) &&
         std::filesystem::is_regular_file(file, ec);
}

Word OpenWithDesktop(const std::string& file) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(file))) ? kInstanceStarted
                                                                 : kErrFileNotFound;
}

// Processes whose wait a quit cut short: kept to the end of the program, never destroyed, since
// destroying a QProcess kills its process.
std::vector<QProcess*>& LeftRunning() {
  static auto* left = new std::vector<QProcess*>;  // never destroyed either
  return *left;
}

Word RunAndWait(const std::string& program, std::string_view argument, std::string_view workDir,
                int& exitStatus) {
  exitStatus = 0;
  if (Word code = CheckProgramFile(program); code != kInstanceStarted) return code;
  // Not owned by a scope: a quit arriving during the wait ends the program and must leave the
  // outside program running, which destroying a QProcess would not.
  auto proc = std::make_unique<QProcess>();
  SetUp(*proc, program, argument, workDir);
  QEventLoop loop;
  bool ended = false;
  bool failed = false;
  QObject::connect(proc.get(), &QProcess::finished, &loop,
                   [&](int code, QProcess::ExitStatus status) {
                     ended = true;
                     exitStatus = status == QProcess::CrashExit ? TExecute::kCrashed : code;
                     loop.quit();
                   });
  QObject::connect(proc.get(), &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
    if (e != QProcess::FailedToStart) return;
    ended = failed = true;
    loop.quit();
  });
  proc->start();
  if (!ended) loop.exec();
  if (!ended) {
    // A quit while waiting: the program ends and the outside program stays running.
    LeftRunning().push_back(proc.release());
    return 0;
  }
  return failed ? kErrFileNotFound : 0;
}

std::string FolderOf(const std::string& hostPath) {
  return std::filesystem::path(hostPath).parent_path().string();
}

}  // namespace

Word WinExecAndWait(std::string_view program, std::string_view argument, int* exitStatus) {
  int status = 0;
  const Word code = RunAndWait(std::string(program), argument, {}, status);
  if (exitStatus) *exitStatus = status;
  return code;
}

Word ShellExecAndWait(QWidget*, std::string_view file, std::string_view parameters,
                      std::string_view workDir, int* exitStatus) {
  const std::string f(file);
  if (exitStatus) *exitStatus = 0;
  if (ForDesktopOpener(f)) {
    const Word code = OpenWithDesktop(f);
    return code == kInstanceStarted ? 0 : code;
  }
  int status = 0;
  const Word code = RunAndWait(f, parameters, workDir, status);
  if (exitStatus) *exitStatus = status;
  return code;
}

TExecute::TExecute(std::string_view programName, bool wait, QWidget* parentWnd)
    : ParentWnd(parentWnd), ProgramName(programName), Wait(wait) {}

TExecute::~TExecute() = default;

void TExecute::SetProgramName(std::string_view name) {
  const ShortString next(name);
  if (ProgramName.view() == next.view()) return;
  ProgramName = next;
  Instance = 0;
  ModuleFileName.clear();
  pid_ = 0;
  pidStartTime_ = 0;
}

bool ProgramExists(std::string_view programName) {
  const std::string host = HostProgramOf(programName);
  std::error_code ec;
  return !host.empty() && std::filesystem::exists(host, ec) &&
         !std::filesystem::is_directory(host, ec);
}

bool TExecute::ActivateRunning() {
  if (Instance < kInstanceStarted) return true;
  std::vector<pid_t> running;
  if (pid_ > 0 && ProcessStartTime(pid_) == pidStartTime_ && pidStartTime_ != 0)
    running.push_back(pid_);
  if (!ModuleFileName.empty())
    for (pid_t p : ProcessesOf(ModuleFileName))
      if (p != pid_) running.push_back(p);
  if (running.empty()) return true;
  // Without a window of it (offscreen, or one it never showed) it still runs: no second start.
  RaiseWindowOf(WithDescendants(std::move(running)));
  return false;
}

void TExecute::Execute() {
  ExitStatus = 0;
  CommandLine = ProgramName.str();
  if (!Parameter.empty()) CommandLine += " " + Parameter.str();
  if (!ActivateRunning()) return;
  const std::string program = HostProgramOf(ProgramName);
  const std::string argument = HostArgumentOf(Parameter);
  const std::string workDir = ParentWnd ? FolderOf(program) : std::string();
  if (Wait) {
    if (!Form) {
      MessageBox(TMsgKind::Information, TMsgButtons::Ok, "Code Bug:\r\nCall TExecute.SetForm");
      return;
    }
    Form->setEnabled(false);
    Instance = ParentWnd ? ShellExecAndWait(ParentWnd, program, argument, workDir, &ExitStatus)
                         : WinExecAndWait(program, argument, &ExitStatus);
    if (Form) Form->setEnabled(true);
    pid_ = 0;
  } else if (ParentWnd && ForDesktopOpener(program)) {
    Instance = OpenWithDesktop(program);
    pid_ = 0;
  } else {
    const TStart s = StartDetached(program, argument, workDir);
    Instance = s.code;
    pid_ = s.pid;
    pidStartTime_ = ProcessStartTime(s.pid);
  }
  if (Instance >= kInstanceStarted) {
    std::error_code ec;
    ModuleFileName = std::filesystem::canonical(program, ec).string();
  }
  if (Instance < kInstanceStarted) ReportStartError();
}

void TExecute::ReportStartError() const {
  const std::string text = StartErrorText(Instance, CommandLine);
  if (!text.empty()) MessageBox(TMsgKind::Warning, TMsgButtons::Ok, text);
}
