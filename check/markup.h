#pragma once
// The markup check of a page: an HTML checker (libtidy) reads the page's text in memory and says
// what is wrong with its markup, each message at its line and column. The page is only read.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// What the markup check reports: nothing, the checker's errors, or its errors and warnings (an
// unclosed or misnested element is a warning).
enum class TMarkupChoice { Off, Errors, ErrorsAndWarnings };

enum class TMarkupLevel { Error, Warning };

struct TMarkupMessage {
  std::size_t line = 0;    // 1-based; CR LF, LF or CR end a line
  std::size_t column = 0;  // 1-based, in characters of the page's character set
  TMarkupLevel level = TMarkupLevel::Warning;
  std::string text;  // the checker's message in English, as UTF-8

  bool operator==(const TMarkupMessage&) const = default;
};

// Every error and warning of Page, in the order of the text. Its bytes are read as UTF-8 when
// the page declares it (DeclaresUtf8), otherwise as Windows-1252. A message about the page as a
// whole stands at line 1, column 1.
std::vector<TMarkupMessage> CheckMarkup(std::string_view page);

// Whether Choice reports Message.
bool Reports(TMarkupChoice choice, const TMarkupMessage& message);

// "error: ..." or "warning: ...".
std::string MarkupText(const TMarkupMessage& message);

// CheckMarkup of pages handed over one by one, on threads of its own while the caller goes on
// (reading the next page, say). Each page's text must stay as it is until Finish.
class TMarkupPool {
 public:
  // At most Threads threads (0: one for each processor, up to eight).
  explicit TMarkupPool(unsigned threads = 0);
  ~TMarkupPool();
  TMarkupPool(const TMarkupPool&) = delete;
  TMarkupPool& operator=(const TMarkupPool&) = delete;

  void Add(std::string_view page);
  // Waits for every page: the messages of the page added I-th at index I. A failure of the check
  // (no memory) passes to the caller.
  std::vector<std::vector<TMarkupMessage>> Finish();

 private:
  void Work();

  unsigned threads_;
  std::vector<std::thread> pool_;
  std::mutex lock_;
  std::condition_variable added_;
  std::deque<std::pair<std::size_t, std::string_view>> waiting_;
  std::vector<std::vector<TMarkupMessage>> found_;
  std::exception_ptr failed_;
  bool closing_ = false;
};

// CheckMarkup of each page on a TMarkupPool; the result of page I at index I.
std::vector<std::vector<TMarkupMessage>> CheckMarkupOfPages(
    const std::vector<std::string_view>& pages, unsigned threads = 0);
