// Publishing a generated site of 2,000 pages of 20 KB (each linking ten other pages, five
// images and an outside address): collecting, checking, writing the pages with flat links and
// the hand-off file. Argument 0 publishes into an empty upload folder, beside its floor, a plain
// copy of the same pages into an empty folder; 1 publishes again over the last publishing,
// beside the same pages written over their copies the way every page is saved (a new file,
// flushed, renamed over the old one).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Global.h"
#include "model/pro.h"
#include "platform/core/dospath.h"
#include "publish/pubwizfile.h"
#include "publish/publishplan.h"

namespace {

constexpr int kPages = 2000;
constexpr std::size_t kPageBytes = 20000;
constexpr int kImages = 100;

void EnsureApplication() {
  if (QApplication::instance()) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "zendrel_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

std::string Numbered(const char* format, int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, i);
  return buf;
}

std::string PageText(int i) {
  std::string links;
  for (int k = 1; k <= 10; ++k)
    links += "<a href=\"" + Numbered("p%04d.htm", (i + k * 37) % kPages) + "\">next</a>\r\n";
  for (int k = 0; k < 5; ++k)
    links += "<img src=\"pics/" + Numbered("img%03d.gif", (i + k) % kImages) + "\">\r\n";
  links += "<a href=\"https://example.org/\">out</a>\r\n";
  std::string text = "<html><head><title>Page " + std::to_string(i) + "</title></head><body>\r\n";
  while (text.size() + links.size() < kPageBytes)
    text += "<p>Some words of the page, a sentence of plain text.</p>\r\n";
  return text + links + "</body></html>\r\n";
}

void WriteHost(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The site below drive P: (P:\SITE), loaded once; the upload folder P:\UPL\ and the copy's
// folder are emptied before each run.
struct TPublishSite {
  std::filesystem::path root;
  std::vector<std::filesystem::path> pages;
  ShortString last;
  std::unique_ptr<TPro> project;

  TPublishSite() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zendrel-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root = tmpl;
    MapDrive('P', root.string());
    std::filesystem::create_directories(root / "SITE" / "PICS");
    for (int i = 0; i < kImages; ++i)
      WriteHost(root / "SITE" / "PICS" / Numbered("IMG%03d.GIF", i), "GIF89a");
    std::string file = "1\r\n";
    for (int i = 0; i < kPages; ++i) {
      pages.push_back(root / "SITE" / Numbered("P%04d.HTM", i));
      WriteHost(pages.back(), PageText(i));
      file += "P:\\SITE\\" + Numbered("P%04d.HTM", i) + "\r\n";
    }
    WriteHost(root / "SITE.ZPJ", file);
    project = std::make_unique<TPro>("<new>", last);
    project->Load("P:\\SITE.ZPJ");
  }
  ~TPublishSite() {
    project.reset();
    UnmapDrive('P');
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  void Empty(const char* folder) const {
    std::filesystem::remove_all(root / folder);
    std::filesystem::create_directories(root / folder);
  }
};

TPublishSite& Site() {
  EnsureApplication();
  static TPublishSite site;
  return site;
}

void BM_Publish(benchmark::State& state) {
  TPublishSite& site = Site();
  const ShortString uploadDir = "P:\\UPL\\";
  TUserRecord user;
  for (auto _ : state) {
    if (state.range(0) == 0) {
      state.PauseTiming();
      site.Empty("UPL");
      state.ResumeTiming();
    }
    const TPublishPlan plan = PlanPublish(site.project->CompileSite(), uploadDir, *site.project);
    if (plan.pageCount != kPages || !plan.clashes.empty()) state.SkipWithError("wrong plan");
    WriteUploadPages(plan, uploadDir);
    WritePubWizFile(*site.project, plan.upload, user, "", "P:\\pubwiz.ini");
  }
}
BENCHMARK(BM_Publish)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor: the same pages copied as they are into an empty folder.
void BM_PublishFloor(benchmark::State& state) {
  TPublishSite& site = Site();
  for (auto _ : state) {
    state.PauseTiming();
    site.Empty("COPY");
    state.ResumeTiming();
    for (const auto& page : site.pages)
      std::filesystem::copy_file(page, site.root / "COPY" / page.filename());
  }
}
BENCHMARK(BM_PublishFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor of a publishing over the last one: each page read and written over its copy.
void BM_PublishSafeCopyFloor(benchmark::State& state) {
  TPublishSite& site = Site();
  site.Empty("COPY");
  for (const auto& page : site.pages)
    std::filesystem::copy_file(page, site.root / "COPY" / page.filename());
  for (auto _ : state)
    for (const auto& page : site.pages) {
      const std::string name = page.filename().string();
      WriteFileReplacing("P:\\COPY\\" + name, ReadWholeFile("P:\\SITE\\" + name));
    }
}
BENCHMARK(BM_PublishSafeCopyFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
