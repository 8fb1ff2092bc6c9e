#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/strlist.h"
#include "tests/support/testdrive.h"
#include "text/ppchar.h"
#include "text/scan.h"

namespace {

// An HTML-like page of about Size bytes holding Tags tags, lines ended by CR LF.
std::string MakePage(std::size_t size, int tags) {
  std::string page;
  const std::size_t textPerTag = size / static_cast<std::size_t>(tags);
  for (int i = 0; page.size() < size && i < tags; ++i) {
    std::string tag = (i % 2) ? "<A HREF=\"page" + std::to_string(i % 50) + ".htm\">"
                              : "<IMG SRC=\"pics/p" + std::to_string(i % 70) + ".gif\">";
    page += tag;
    const std::size_t fill = textPerTag > tag.size() + 2 ? textPerTag - tag.size() - 2 : 0;
    for (std::size_t k = 0; k < fill; ++k) page += (k % 60 == 59) ? '\n' : "text "[k % 5];
    page += "\r\n";
  }
  page.resize(size, '.');
  return page;
}

void BM_LoadFromFile32K(benchmark::State& state) {
  TTestDrive drive;
  drive.Write("PAGE.HTM", MakePage(32000, 1000));
  for (auto _ : state) {
    PPChar p;
    benchmark::DoNotOptimize(p.LoadFromFile("D:\\PAGE.HTM"));
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * 32000);
}
BENCHMARK(BM_LoadFromFile32K);

void BM_ReplaceAll60K(benchmark::State& state) {
  const std::string text = MakePage(60000, 1500);
  for (auto _ : state) {
    PPChar p = PPChar::CreateFromText(text.c_str());
    benchmark::DoNotOptimize(p.ReplaceAll("\"", "\"\""));
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * 60000);
}
BENCHMARK(BM_ReplaceAll60K);

void BM_ExtractTags32K(benchmark::State& state) {
  const PPChar page = PPChar::CreateFromText(MakePage(32000, 1000).c_str());
  TStringList tags;
  for (auto _ : state) {
    ExtractTags(page, tags);
    benchmark::DoNotOptimize(tags.Count());
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * 32000);
}
BENCHMARK(BM_ExtractTags32K);

void BM_CollectHrefs1000Tags(benchmark::State& state) {
  TStringList tags;
  ExtractTags(PPChar::CreateFromText(MakePage(32000, 1000).c_str()), tags);
  for (auto _ : state) {
    TStringList results;
    CollectAttrValues("", "\"HREF", tags, results);
    benchmark::DoNotOptimize(results.Count());
  }
}
BENCHMARK(BM_CollectHrefs1000Tags);

}  // namespace
