// The benchmark binary's main and its one application object.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <memory>

#include "bench/benchapp.h"
#include "model/linkitem.h"

namespace {

int g_argc = 1;
char g_name[] = "zendrel_bench";
char* g_argv[] = {g_name, nullptr};
std::unique_ptr<QApplication> g_app;

}  // namespace

void EnsureBenchApp() {
  if (g_app) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  g_app = std::make_unique<QApplication>(g_argc, g_argv);
  CreateLinkGlyphs();
}

// The application ends with main, as in the program: windows that live for the whole run (the
// progress window) are taken down while Qt's own statics still exist, not by an exit handler.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_app) {
    FreeLinkGlyphs();
    g_app.reset();
  }
  return 0;
}
