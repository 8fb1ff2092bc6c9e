/*
 * Answers a list of addresses from the kept file where it can and from the network for the rest,
 * then saves what was learnt. CheckOutside does this on the calling thread; TOutsideCheckThread
 * runs it on another, with two atomic flags as the state both threads share: stop_ asks the check
 * to end, running_ tells whether it still goes on.
 */
#include "check/outsidecheck.h"

#include <ctime>
#include <optional>
#include <system_error>

#include "check/answercache.h"

TOutsideAnswers CheckOutside(const std::vector<std::string>& addresses,
                             const TOutsideCheckOptions& options, const THttpProgress& progress,
                             const std::atomic<bool>* stop) {
  TOutsideAnswers result;
  TAnswerCache kept(options.keepFile);
  if (!options.keepFile.empty()) kept.Load(static_cast<std::int64_t>(std::time(nullptr)));
  std::vector<std::string> ask;
  for (const std::string& address : addresses) {
    // An address still waiting for the network has its empty answer here already, so a repeat is
    // neither asked nor counted twice.
    if (result.answers.contains(address)) continue;
    const TAddressAnswer* answer = options.fresh ? nullptr : kept.Find(address);
    if (answer) {
      result.answers.emplace(address, *answer);
      ++result.kept;
    } else {
      result.answers.emplace(address, TAddressAnswer{});  // holds the place; filled below
      ask.push_back(address);
    }
  }
  const std::vector<std::optional<TAddressAnswer>> asked =
      CheckAddresses(ask, options.http, progress, stop);
  for (std::size_t i = 0; i < ask.size(); ++i) {
    if (asked[i]) {
      result.answers[ask[i]] = *asked[i];
      kept.Keep(ask[i], *asked[i]);
    } else {
      // No answer means the check stopped before this address; its empty place must go, or it
      // would pass for a real answer.
      result.answers.erase(ask[i]);
      ++result.stopped;
    }
  }
  if (!options.keepFile.empty() && !ask.empty())
    kept.Save(static_cast<std::int64_t>(std::time(nullptr)));
  return result;
}

void TOutsideCheckThread::Start(std::vector<std::string> addresses, TOutsideCheckOptions options,
                                THttpProgress onProgress,
                                std::function<void(TOutsideAnswers)> onDone) {
  // The old thread must be joined before stop_ is cleared, or it would miss the request, and
  // before thread_ is assigned, since assigning to a joinable std::thread ends the program.
  Stop();
  stop_ = false;
  running_ = true;
  try {
    thread_ = std::thread([this, addresses = std::move(addresses), options = std::move(options),
                           onProgress = std::move(onProgress), onDone = std::move(onDone)] {
      TOutsideAnswers answers;
      try {
        answers = CheckOutside(addresses, options, onProgress, &stop_);
      } catch (const std::exception&) {
        answers = {};  // no memory: the check gives nothing rather than ending the program
      }
      running_ = false;
      try {
        onDone(std::move(answers));
      } catch (const std::exception&) {
        // out of memory: there is nothing left to tell the answers with
      }
    });
  } catch (const std::system_error&) {
    running_ = false;
    throw;
  }
}

void TOutsideCheckThread::Stop() {
  stop_ = true;
  // The join also waits for onDone, so the callbacks must not call Stop or Start: a thread cannot
  // join itself.
  if (thread_.joinable()) thread_.join();
  running_ = false;
}
