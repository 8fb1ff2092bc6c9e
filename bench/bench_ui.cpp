// Byte-offset mapping of the editor pane on a full-size page with mixed line ends.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/benchapp.h"
#include "platform/ui/memo.h"

namespace {

// 65,534 bytes: lines of 40 characters ending in CR LF, with every fifth a LF and every
// seventh a CR.
std::string MixedText() {
  std::string text;
  for (int line = 0; text.size() < TMemo::kMaxText; ++line) {
    text += std::string(40, static_cast<char>('a' + line % 26));
    text += line % 5 == 0 ? "\n" : line % 7 == 0 ? "\r" : "\r\n";
  }
  text.resize(TMemo::kMaxText);
  return text;
}

void BM_MemoSelStartRoundTrip(benchmark::State& state) {
  EnsureBenchApp();
  TMemo memo;
  memo.SetText(MixedText());
  Word pos = 0;
  for (auto _ : state) {
    memo.SetSelStart(pos);
    benchmark::DoNotOptimize(memo.GetSelStart());
    pos = static_cast<Word>((pos + 7919) % TMemo::kMaxText);
  }
}
BENCHMARK(BM_MemoSelStartRoundTrip);

// The first mapping after an edit rebuilds the line table. The same letter is replaced each
// time, so the text keeps its full size.
void BM_MemoOffsetAfterEdit(benchmark::State& state) {
  EnsureBenchApp();
  TMemo memo;
  memo.SetText(MixedText());
  for (auto _ : state) {
    memo.SetSelStart(30000);
    memo.SetSelLength(1);
    memo.SetSelText("x");
    benchmark::DoNotOptimize(memo.GetSelStart());
  }
}
BENCHMARK(BM_MemoOffsetAfterEdit);

// Mapping alone: the caret stays, its byte offset is asked.
void BM_MemoGetSelStart(benchmark::State& state) {
  EnsureBenchApp();
  TMemo memo;
  memo.SetText(MixedText());
  memo.SetSelStart(30000);
  for (auto _ : state) benchmark::DoNotOptimize(memo.GetSelStart());
}
BENCHMARK(BM_MemoGetSelStart);

void BM_MemoGetText(benchmark::State& state) {
  EnsureBenchApp();
  TMemo memo;
  memo.SetText(MixedText());
  for (auto _ : state) benchmark::DoNotOptimize(memo.GetText());
}
BENCHMARK(BM_MemoGetText);

}  // namespace
