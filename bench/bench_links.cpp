// Link benchmarks: the linked files of a page with 200 links, and relocating such a page, on a
// temporary drive D: whose files are generated here.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/core/dospath.h"
#include "platform/core/strlist.h"
#include "text/ppchar.h"
#include "text/relink.h"
#include "text/scan.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLinks = 200;

void WriteHost(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// D:\WEB\INDEX.HTM with 200 links: images beside it and in a sub-folder, pages above it, and a
// few outside and missing links, each in a paragraph of text.
class TLinkSite {
 public:
  TLinkSite() {
    std::string tmpl = (fs::temp_directory_path() / "zendrel-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root_ = tmpl;
    MapDrive('D', tmpl);
    std::string page =
        "<HTML><HEAD><TITLE>Links</TITLE></HEAD>\r\n<BODY BACKGROUND=\"bg.gif\">\r\n";
    WriteHost(root_ / "WEB/BG.GIF", "x");
    for (int i = 1; i < kLinks; ++i) {
      const std::string n = std::to_string(i);
      switch (i % 5) {
        case 0:
          page += "<IMG SRC=\"I" + n + ".GIF\">";
          WriteHost(root_ / ("WEB/I" + n + ".GIF"), "x");
          break;
        case 1:
          page += "<IMG SRC=\"pics/p" + n + ".gif\">";
          WriteHost(root_ / ("WEB/PICS/P" + n + ".GIF"), "x");
          break;
        case 2:
          page += "<A HREF=\"../up" + n + ".htm\">up</A>";
          WriteHost(root_ / ("UP" + n + ".HTM"), "x");
          break;
        case 3:
          page += "<A HREF=\"http://example.org/" + n + "\">out</A>";
          break;
        default:
          page += "<A HREF=\"gone" + n + ".htm\">gone</A>";
          break;
      }
      page += " Some text of the paragraph that goes with the link.\r\n";
    }
    page += "</BODY></HTML>\r\n";
    WriteHost(root_ / "WEB/INDEX.HTM", page);
    fs::create_directories(root_ / "UPL");
    fs::create_directories(root_ / "WEB/SUB");
  }
  ~TLinkSite() {
    UnmapDrive('D');
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  TLinkSite(const TLinkSite&) = delete;
  TLinkSite& operator=(const TLinkSite&) = delete;

 private:
  fs::path root_;
};

void BM_CollectLinkedFiles(benchmark::State& state) {
  TLinkSite site;
  PPChar page;
  page.LoadFromFile("D:\\WEB\\INDEX.HTM");
  TStringList tags, results;
  ExtractTags(page, tags);
  for (auto _ : state) {
    CollectLinkedFiles("D:\\WEB\\INDEX.HTM", tags, results, true);
    benchmark::DoNotOptimize(results.Count());
  }
  state.counters["files"] = static_cast<double>(results.Count());
}
BENCHMARK(BM_CollectLinkedFiles)->Unit(benchmark::kMicrosecond);

void BM_RelocatePage(benchmark::State& state) {
  TLinkSite site;
  const bool flat = state.range(0) != 0;
  const char* dest = flat ? "D:\\UPL\\INDEX.HTM" : "D:\\WEB\\SUB\\COPY.HTM";
  for (auto _ : state) RelocatePage("D:\\WEB\\INDEX.HTM", dest, flat);
}
BENCHMARK(BM_RelocatePage)->Arg(0)->Arg(1)->ArgName("flat")->Unit(benchmark::kMicrosecond);

}  // namespace
