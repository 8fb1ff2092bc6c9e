// The project model: loading a project of 2,000 pages of 20 KB with 40 links each, and filling
// the link box for a page of 500 links, each beside its floor measured in the same run: reading
// the same files with one stat per local link, and one stat per link.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/benchapp.h"
#include "model/htmpage.h"
#include "model/linkbox.h"
#include "model/linkitem.h"
#include "model/pro.h"
#include "platform/core/dospath.h"
#include "platform/ui/listbox.h"

namespace {

constexpr int kPages = 2000;
constexpr std::size_t kPageBytes = 20000;
constexpr int kLinksPerPage = 40;
constexpr int kBoxLinks = 500;
constexpr int kImages = 200;

std::string PageName(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "P%04d.HTM", i);
  return buf;
}

std::string ImageName(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "IMG%03d.GIF", i);
  return buf;
}

// Link number K of a page: of every ten, six name present pages, one a missing page, one a
// present image, one a missing image, and the last an outside or mail address. Missing targets
// are named in the folder Gone ("" for the pages' own folder, else "NAME/"), and with a Gone
// folder the addresses are written in upper case.
std::string LinkTag(int page, int k, const std::string& gone,
                    std::vector<std::string>& localTargets) {
  const int n = (page * 7 + k * 13) % kPages;
  const std::string missingPage = gone + "GONE" + std::to_string(n) + ".HTM";
  const std::string missingImage = gone + "NONE" + std::to_string(n) + ".GIF";
  switch (k % 10) {
    case 6:
      localTargets.push_back(missingPage);
      return "<a href=\"" + missingPage + "\">gone</a>";
    case 7:
      localTargets.push_back("PICS/" + ImageName(n % kImages));
      return "<img src=\"PICS/" + ImageName(n % kImages) + "\">";
    case 8:
      localTargets.push_back(missingImage);
      return "<img src=\"" + missingImage + "\">";
    case 9: {
      // Publishing's file list skips only upper-case prefixes; a lower-case address is looked
      // for as a file, which in a large folder is a scan of it.
      const bool upper = !gone.empty();
      const std::string scheme =
          k % 20 == 9 ? (upper ? "HTTP://" : "http://") : (upper ? "MAILTO:" : "mailto:");
      return "<a href=\"" + scheme + "u" + std::to_string(n) + "@example.org\">out</a>";
    }
    default:
      localTargets.push_back(PageName(n));
      return "<a href=\"" + PageName(n) + "\">page " + std::to_string(n) + "</a>";
  }
}

// A page of about PageBytes bytes with Links link tags spread through its text.
std::string PageText(int page, int links, std::size_t bytes, const std::string& gone,
                     std::vector<std::string>& localTargets) {
  std::string text = "<html>\r\n<head><title>Page " + std::to_string(page) +
                     "</title></head>\r\n<body>\r\n<h1>Page</h1>\r\n";
  const std::size_t filler = bytes / static_cast<std::size_t>(links + 1);
  for (int k = 0; k < links; ++k) {
    text += "<p>";
    while (text.size() < filler * static_cast<std::size_t>(k + 1))
      text += "Some words of the page, a sentence of plain text. ";
    text += "</p>\r\n" + LinkTag(page, k, gone, localTargets) + "\r\n";
  }
  return text + "</body>\r\n</html>\r\n";
}

void WriteHost(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One generated site folder below drive S:, with its project file S:\<Name>.ZPJ and a page of
// 500 links. Missing targets lie in the folder Gone.
struct TSite {
  std::string name;
  std::vector<std::string> hostPages;
  std::vector<std::string> localHostTargets;  // every local link of every page, as host paths
  std::vector<std::string> boxHostTargets;    // the local links of the link box page
  ShortString projectFile;
  ShortString boxPage;

  TSite(const std::filesystem::path& root, const std::string& folder, const std::string& gone)
      : name(folder) {
    const auto site = root / folder;
    std::filesystem::create_directories(site / "PICS");
    for (int i = 0; i < kImages; ++i) WriteHost(site / "PICS" / ImageName(i), "GIF89a");
    if (!gone.empty()) {
      std::filesystem::create_directories(site / gone);
      for (int i = 0; i < 10; ++i) WriteHost(site / gone / ("OLD" + std::to_string(i)), "old");
    }
    const std::string prefix = gone.empty() ? "" : gone + "/";
    std::string project = "1\r\n";
    for (int i = 0; i < kPages; ++i) {
      std::vector<std::string> targets;
      WriteHost(site / PageName(i), PageText(i, kLinksPerPage, kPageBytes, prefix, targets));
      hostPages.push_back((site / PageName(i)).string());
      for (const std::string& t : targets) localHostTargets.push_back((site / t).string());
      project += "S:\\" + folder + "\\" + PageName(i) + "\r\n";
    }
    projectFile = "S:\\" + folder + ".ZPJ";
    WriteHost(root / (folder + ".ZPJ"), project);
    std::vector<std::string> targets;
    WriteHost(site / "LINKS.HTM", PageText(kPages, kBoxLinks, 60000, prefix, targets));
    for (const std::string& t : targets) boxHostTargets.push_back((site / t).string());
    boxPage = "S:\\" + folder + "\\LINKS.HTM";
  }
};

// Two sites on drive S:, made once for the whole run. 0 keeps its missing targets in the pages'
// own folder of 2,000 files and writes addresses in lower case; each of those costs the DOS path
// layer a scan of that folder (no name matches exactly, so it looks for one ignoring case).
// 1 keeps its missing targets in a sub-folder of ten files and writes addresses in upper case,
// so it shows what the model adds to the floor.
struct TSites {
  std::filesystem::path root;
  std::vector<std::unique_ptr<TSite>> sites;
  TSites() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zendrel-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root = tmpl;
    MapDrive('S', root.string());
    sites.push_back(std::make_unique<TSite>(root, "SITE", ""));
    sites.push_back(std::make_unique<TSite>(root, "SITE2", "OLD"));
  }
  ~TSites() {
    UnmapDrive('S');
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

TSite& Site(const benchmark::State& state) {
  static TSites sites;
  return *sites.sites[static_cast<std::size_t>(state.range(0))];
}

void BM_LoadProject(benchmark::State& state) {
  EnsureBenchApp();
  TSite& site = Site(state);
  for (auto _ : state) {
    ShortString last;
    TPro pro("<new>", last);
    pro.Load(site.projectFile);
    if (pro.PageCount() != kPages) state.SkipWithError("pages missing");
    benchmark::DoNotOptimize(pro.PageCount());
  }
}
BENCHMARK(BM_LoadProject)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor of a load: every page file read, one stat per local link.
void BM_LoadProjectFloor(benchmark::State& state) {
  TSite& site = Site(state);
  std::vector<char> buf(1 << 16);
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const std::string& p : site.hostPages) {
      const int fd = open(p.c_str(), O_RDONLY);
      ssize_t got;
      while ((got = read(fd, buf.data(), buf.size())) > 0) bytes += static_cast<std::size_t>(got);
      close(fd);
    }
    struct stat st;
    int present = 0;
    for (const std::string& t : site.localHostTargets) present += stat(t.c_str(), &st) == 0;
    benchmark::DoNotOptimize(bytes);
    benchmark::DoNotOptimize(present);
  }
}
BENCHMARK(BM_LoadProjectFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FillLinkBox(benchmark::State& state) {
  EnsureBenchApp();
  TSite& site = Site(state);
  THTMPage page(site.boxPage);
  TListBox box;
  box.resize(129, 200);
  box.show();
  for (auto _ : state) {
    FillLinkBox(box, page, page.FileName());
    benchmark::DoNotOptimize(box.Count());
  }
  state.counters["entries"] = box.Count();
}
BENCHMARK(BM_FillLinkBox)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor of the link box: 500 stats, the page's local links and again from the start.
void BM_FillLinkBoxFloor(benchmark::State& state) {
  TSite& site = Site(state);
  std::vector<std::string> paths = site.boxHostTargets;
  for (std::size_t i = 0; paths.size() < static_cast<std::size_t>(kBoxLinks); ++i)
    paths.push_back(paths[i]);
  for (auto _ : state) {
    struct stat st;
    int present = 0;
    for (const std::string& t : paths) present += stat(t.c_str(), &st) == 0;
    benchmark::DoNotOptimize(present);
  }
}
BENCHMARK(BM_FillLinkBoxFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A project of 8,000 lines that all name one small page of the title "NoName": every title is
// made unique against all before it.
void BM_LoadOneTitle(benchmark::State& state) {
  EnsureBenchApp();
  TSite& site = Site(state);
  const std::filesystem::path root = std::filesystem::path(site.hostPages[0]).parent_path();
  WriteHost(root / "NOTITLE.HTM", "<html><body>no title</body></html>");
  std::string project = "1\r\n";
  for (int i = 0; i < 8000; ++i) project += "S:\\" + site.name + "\\NOTITLE.HTM\r\n";
  WriteHost(root.parent_path() / "ONETITLE.ZPJ", project);
  for (auto _ : state) {
    ShortString last;
    TPro pro("<new>", last);
    pro.Load("S:\\ONETITLE.ZPJ");
    if (pro.PageCount() != 8000) state.SkipWithError("pages missing");
  }
}
BENCHMARK(BM_LoadOneTitle)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
