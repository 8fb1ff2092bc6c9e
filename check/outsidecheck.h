#pragma once
// The check of a site's outside addresses: each address once, the answers of the last day
// taken from the file that keeps them (unless a fresh check is asked for), the rest asked over
// the network and kept for the next time. TOutsideCheckThread runs it beside a window.

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "check/answer.h"
#include "check/httpcheck.h"

struct TOutsideCheckOptions {
  THttpCheckOptions http;
  std::string keepFile;  // the host path of the file of kept answers; empty: none is kept
  bool fresh = false;    // ask the network about every address, kept or not
};

struct TOutsideAnswers {
  std::unordered_map<std::string, TAddressAnswer> answers;  // by address
  std::size_t kept = 0;     // of them taken from the last day's answers
  std::size_t stopped = 0;  // addresses left unchecked when the check was stopped
};

// Checks Addresses (each once); Progress and Stop as for CheckAddresses, counting only the
// addresses asked over the network.
TOutsideAnswers CheckOutside(const std::vector<std::string>& addresses,
                             const TOutsideCheckOptions& options,
                             const THttpProgress& progress = {},
                             const std::atomic<bool>* stop = nullptr);

// CheckOutside on a thread of its own. Its callbacks are called on that thread; Stop (and the
// destructor) end the check soon and wait for the thread.
class TOutsideCheckThread {
 public:
  TOutsideCheckThread() = default;
  ~TOutsideCheckThread() { Stop(); }
  TOutsideCheckThread(const TOutsideCheckThread&) = delete;
  TOutsideCheckThread& operator=(const TOutsideCheckThread&) = delete;

  // Starts a check after stopping the one that runs. OnDone gets the answers, also after a
  // stop; a check that failed altogether (no memory, no thread) gives no answers.
  void Start(std::vector<std::string> addresses, TOutsideCheckOptions options,
             THttpProgress onProgress, std::function<void(TOutsideAnswers)> onDone);
  void Stop();
  // Asks the check to end soon without waiting for it: OnDone tells when it has.
  void RequestStop() { stop_ = true; }
  bool Running() const { return running_; }
  bool Stopping() const { return running_ && stop_; }

 private:
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};
};
