// The editor pane on a full-size page with mixed line ends: byte-offset mapping, colouring and
// typing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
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

// 65,534 bytes of HTML with mixed line ends; UTF-8 (declared, with two-byte characters) when
// Utf8 is set, else Windows-1252.
std::string HtmlPage(bool utf8) {
  std::string text = utf8 ? "<meta charset=\"utf-8\">\r\n" : "<html>\r\n";
  const std::string word = utf8 ? "caf\xC3\xA9" : "caf\xE9";
  for (int line = 0; text.size() < TMemo::kMaxText; ++line) {
    text += "<p class=\"c" + std::to_string(line % 9) + "\">" + word + " &amp; <a href='page" +
            std::to_string(line) + ".htm'>link</a> <!-- note --></p>";
    text += line % 5 == 0 ? "\n" : line % 7 == 0 ? "\r" : "\r\n";
  }
  text.resize(TMemo::kMaxText);
  return text;
}

// Setting the page colours all of it.
void BM_MemoSetAndColourPage(benchmark::State& state) {
  EnsureBenchApp();
  TMemo memo;
  const std::string page = HtmlPage(state.range(0) != 0);
  for (auto _ : state) memo.SetText(page);
}
BENCHMARK(BM_MemoSetAndColourPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One keystroke at the end of a full page, then the caret's byte offset and a repaint of the
// shown pane. A letter typed, then taken back, keeps the page at its size.
void BM_MemoKeystrokeAtEnd(benchmark::State& state) {
  EnsureBenchApp();
  TMemo memo;
  memo.resize(600, 400);
  memo.show();
  std::string page = HtmlPage(state.range(0) != 0);
  page.resize(TMemo::kMaxText - 1);
  memo.SetText(page);
  memo.SetSelStart(static_cast<Word>(page.size()));
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  bool typed = false;
  for (auto _ : state) {
    QApplication::sendEvent(&memo, typed ? &back : &letter);
    typed = !typed;
    benchmark::DoNotOptimize(memo.GetSelStart());
    memo.viewport()->repaint();
  }
}
BENCHMARK(BM_MemoKeystrokeAtEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
