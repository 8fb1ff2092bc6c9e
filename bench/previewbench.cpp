// The live preview, as a whole process on a display (an X server, or the offscreen platform):
// the time from a keystroke to the updated rendering of a 64 KB page, and the memory of the
// program with the preview closed and open (the proportional set size of the program and of
// every process it started, the engine's among them).
//   previewbench DIR [KEYS]   DIR an empty folder for the page and the settings file; KEYS the
//                             keystrokes timed (20 by default).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTextCursor>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/Main.h"
#include "platform/core/dospath.h"
#include "platform/ui/guard.h"
#include "platform/ui/memo.h"
#include "platform/ui/modal.h"
#include "preview/PreviewPane.h"
#include "preview/enginemodule.h"
#include "program/Zendrel.h"

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A page of about 64 KB: headings, paragraphs with inline markup, a list and a table.
std::string Page64K() {
  std::string body;
  for (int i = 0; body.size() < 63000; ++i) {
    body += "<H2>Section " + std::to_string(i) +
            "</H2>\r\n<P>Some <B>bold</B> and <I>italic</I> "
            "words with a <A HREF=\"page" +
            std::to_string(i) +
            ".htm\">link</A>, written by "
            "hand as people do.</P>\r\n<UL><LI>one</LI><LI>two</LI></UL>\r\n"
            "<TABLE><TR><TD>a</TD><TD>b</TD></TR></TABLE>\r\n";
  }
  return "<HTML><HEAD><TITLE>Bench</TITLE></HEAD>\r\n<BODY>\r\n" + body + "</BODY></HTML>\r\n";
}

long PssKb(int pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string key;
  long kb = 0;
  while (f >> key) {
    if (key == "Pss:") {
      f >> kb;
      return kb;
    }
    f.ignore(1 << 20, '\n');
  }
  return 0;
}

int ParentOf(int pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const std::size_t close = s.rfind(')');
  if (close == std::string::npos) return 0;
  int ppid = 0;
  std::sscanf(s.c_str() + close + 2, "%*c %d", &ppid);
  return ppid;
}

// The program's memory and that of every process below it, in MB.
double TreeMb() {
  std::vector<int> tree{static_cast<int>(QCoreApplication::applicationPid())};
  const QStringList procs = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
  for (bool grew = true; grew;) {
    grew = false;
    for (const QString& p : procs) {
      bool ok = false;
      const int pid = p.toInt(&ok);
      if (!ok || std::find(tree.begin(), tree.end(), pid) != tree.end()) continue;
      if (std::find(tree.begin(), tree.end(), ParentOf(pid)) == tree.end()) continue;
      tree.push_back(pid);
      grew = true;
    }
  }
  long kb = 0;
  for (int pid : tree) kb += PssKb(pid);
  return static_cast<double>(kb) / 1024.0;
}

bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: previewbench DIR [KEYS]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int keys = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  const std::string page = Page64K();
  WriteFile(dir + "/index.htm", page);
  const std::string dosDir = DosPathOf(dir)->str();
  WriteFile(dir + "/site.zpj", "1\r\n" + dosDir + "\\index.htm\r\n");
  WriteFile(dir + "/zendrel.INI", "[Main]\r\nLast Project=" + dosDir + "\\site.zpj\r\n");
  int qtArgc = 1;
  TApplication app(qtArgc, argv);
  TQtModalDriver driver;
  InstallModalDriver(&driver);
  // The module of this build, which lies beside the program rather than beside the bench.
  TPreviewPane::SetEngineFactory(
      [](QWidget* parent, const TPreviewHost& host, std::string& error) -> IPreviewEngine* {
        const TCreatePreviewEngine create =
            LoadPreviewEngineFrom(QStringLiteral(ZENDREL_PREVIEW_MODULE), error);
        return create ? create(parent, host, &error) : nullptr;
      });
  int rc = 0;
  {
    TZendrel zendrel(dosDir + "\\zendrel");
    TZendrelForm& form = zendrel.Form;
    TPreviewCommands& preview = zendrel.Preview;
    form.resize(1000, 700);
    form.show();
    WaitFor([] { return false; }, 500);
    const double closedMb = TreeMb();
    QElapsedTimer open;
    open.start();
    preview.z_view_preview->trigger();
    int rendered = 0;
    preview.PreviewPane()->OnRendered = [&] { ++rendered; };
    if (!preview.PreviewPane()->Engine() || !WaitFor([&] { return rendered > 0; }, 20000)) {
      std::fprintf(stderr, "previewbench: the preview did not render: %s\n",
                   preview.PreviewPane()->Problem().c_str());
      return 1;
    }
    const double firstMs = static_cast<double>(open.elapsed());
    form.Memo1->moveCursor(QTextCursor::End);
    form.Memo1->setFocus();
    std::vector<double> ms;
    for (int i = 0; i < keys; ++i) {
      const int before = rendered;
      QElapsedTimer t;
      t.start();
      QTest::keyClick(form.Memo1, Qt::Key_X);
      if (!WaitFor([&] { return rendered > before; }, 5000)) {
        rc = 1;
        break;
      }
      ms.push_back(static_cast<double>(t.elapsed()));
      WaitFor([] { return false; }, 50);
    }
    WaitFor([] { return false; }, 500);
    const double openMb = TreeMb();
    std::printf("page: %zu bytes\n", page.size());
    std::printf("preview first shown: %.0f ms\n", firstMs);
    std::printf(
        "keystroke to updated rendering: median %.0f ms, max %.0f ms (%zu keys), "
        "of which the typing pause %d ms\n",
        Median(ms), ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()), ms.size(), 100);
    std::printf(
        "memory (PSS of the program and its processes): closed %.0f MB, open %.0f MB, "
        "%.0f MB more\n",
        closedMb, openMb, openMb - closedMb);
  }
  InstallModalDriver(nullptr);
  return rc;
}
