#include "check/markup.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <algorithm>
#include <new>
#include <system_error>

#include "platform/core/charset.h"

namespace {

// The checker's language is set once, before any document: a document made while it is unset
// sets it from the environment, a write that every thread would share.
void SetUpChecker() {
  static std::once_flag once;
  std::call_once(once, [] { tidySetLanguage("en"); });
}

// Making a document fills the checker's character table again (with the same values); one
// thread at a time does it.
TidyDoc CreateDoc() {
  static std::mutex creating;
  const std::lock_guard<std::mutex> hold(creating);
  return tidyCreate();
}

// What the checker said of one page. No exception may leave the callback through the checker's
// C frames: a failure to keep a message is remembered and raised after the check.
struct TCollected {
  std::vector<TMarkupMessage> messages;
  bool failed = false;
};

Bool TIDY_CALL Collect(TidyMessage message) {
  const TidyReportLevel level = tidyGetMessageLevel(message);
  const bool error = level == TidyError || level == TidyBadDocument || level == TidyFatal;
  if (!error && level != TidyWarning) return no;
  auto* found = static_cast<TCollected*>(tidyGetAppData(tidyGetMessageDoc(message)));
  const auto at = [](int n) { return n > 0 ? static_cast<std::size_t>(n) : std::size_t{1}; };
  const ctmbstr text = tidyGetMessage(message);
  try {
    found->messages.push_back({at(tidyGetMessageLine(message)), at(tidyGetMessageColumn(message)),
                               error ? TMarkupLevel::Error : TMarkupLevel::Warning,
                               text ? text : ""});
  } catch (const std::bad_alloc&) {
    found->failed = true;
  }
  return no;  // nothing goes to the checker's own error output
}

// One checker document, released when it goes.
class TTidyDoc {
 public:
  TTidyDoc() : doc_(CreateDoc()) { tidyBufInit(&errors_); }
  ~TTidyDoc() {
    tidyBufFree(&errors_);
    tidyRelease(doc_);
  }
  TTidyDoc(const TTidyDoc&) = delete;
  TTidyDoc& operator=(const TTidyDoc&) = delete;

  // Set up to report everything once each, counting a tab as one column, with no output.
  void Configure(bool utf8, TCollected& found) {
    tidySetAppData(doc_, &found);
    tidySetMessageCallback(doc_, Collect);
    tidySetErrorBuffer(doc_, &errors_);
    tidyOptSetBool(doc_, TidyQuiet, yes);
    tidyOptSetBool(doc_, TidyShowWarnings, yes);
    tidyOptSetBool(doc_, TidyShowInfo, no);
    tidyOptSetInt(doc_, TidyShowErrors, 1000000);
    tidyOptSetInt(doc_, TidyTabSize, 1);
    tidySetInCharEncoding(doc_, utf8 ? "utf8" : "win1252");
    tidySetOutCharEncoding(doc_, "utf8");
  }

  // Parses Page and runs the repairs and diagnostics that find the rest (unknown and
  // proprietary elements and attributes among them). The checker reads the bytes and never
  // writes them; its buffer type only lacks a const.
  void Check(std::string_view page) {
    TidyBuffer in;
    tidyBufInit(&in);
    tidyBufAttach(&in, reinterpret_cast<byte*>(const_cast<char*>(page.data())),
                  static_cast<uint>(page.size()));
    if (tidyParseBuffer(doc_, &in) >= 0 && tidyCleanAndRepair(doc_) >= 0) tidyRunDiagnostics(doc_);
    tidyBufDetach(&in);
  }

 private:
  TidyDoc doc_;
  TidyBuffer errors_;
};

// Whether Page ends a line with a CR alone: the checker counts such a line but not its columns.
bool HasLoneCr(std::string_view page) {
  for (std::size_t cr = page.find('\r'); cr != std::string_view::npos; cr = page.find('\r', cr + 1))
    if (cr + 1 == page.size() || page[cr + 1] != '\n') return true;
  return false;
}

// Page with each CR that ends a line alone made a LF: the same lines at the same offsets.
std::string WithLfForLoneCr(std::string_view page) {
  std::string text(page);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) text[i] = '\n';
  return text;
}

}  // namespace

std::vector<TMarkupMessage> CheckMarkup(std::string_view page) {
  SetUpChecker();
  TCollected found;
  TTidyDoc doc;
  doc.Configure(DeclaresUtf8(page), found);
  if (HasLoneCr(page))
    doc.Check(WithLfForLoneCr(page));
  else
    doc.Check(page);
  if (found.failed) throw std::bad_alloc();
  std::stable_sort(found.messages.begin(), found.messages.end(), [](const auto& a, const auto& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  return std::move(found.messages);
}

bool Reports(TMarkupChoice choice, const TMarkupMessage& message) {
  switch (choice) {
    case TMarkupChoice::Off:
      return false;
    case TMarkupChoice::Errors:
      return message.level == TMarkupLevel::Error;
    case TMarkupChoice::ErrorsAndWarnings:
      return true;
  }
  return false;
}

std::string MarkupText(const TMarkupMessage& message) {
  return (message.level == TMarkupLevel::Error ? "error: " : "warning: ") + message.text;
}

TMarkupPool::TMarkupPool(unsigned threads)
    : threads_(threads ? threads : std::clamp(std::thread::hardware_concurrency(), 1u, 8u)) {
  SetUpChecker();
}

TMarkupPool::~TMarkupPool() {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    closing_ = true;
    waiting_.clear();
  }
  added_.notify_all();
  for (std::thread& t : pool_) t.join();
}

void TMarkupPool::Add(std::string_view page) {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    waiting_.emplace_back(found_.size(), page);
    found_.emplace_back();
  }
  added_.notify_one();
  if (pool_.size() < threads_) {
    try {
      pool_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      threads_ = static_cast<unsigned>(pool_.size());  // the threads there share the pages
    }
  }
}

void TMarkupPool::Work() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    added_.wait(hold, [this] { return closing_ || !waiting_.empty(); });
    if (waiting_.empty()) return;
    const auto [index, page] = waiting_.front();
    waiting_.pop_front();
    hold.unlock();
    std::vector<TMarkupMessage> messages;
    std::exception_ptr failed;
    try {
      messages = CheckMarkup(page);
    } catch (...) {
      failed = std::current_exception();
    }
    hold.lock();
    found_[index] = std::move(messages);
    if (failed) failed_ = failed;
  }
}

std::vector<std::vector<TMarkupMessage>> TMarkupPool::Finish() {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    closing_ = true;
  }
  added_.notify_all();
  if (pool_.empty()) {  // no thread could be made: the pages are checked here
    for (auto& [index, page] : waiting_) found_[index] = CheckMarkup(page);
    waiting_.clear();
  }
  for (std::thread& t : pool_) t.join();
  pool_.clear();
  if (failed_) std::rethrow_exception(failed_);
  return std::move(found_);
}

std::vector<std::vector<TMarkupMessage>> CheckMarkupOfPages(
    const std::vector<std::string_view>& pages, unsigned threads) {
  TMarkupPool pool(threads);
  for (const std::string_view page : pages) pool.Add(page);
  return pool.Finish();
}
