#pragma once
// Checks outside web addresses over the network (libcurl's multi interface): many at once with
// a limit per host, HEAD first and GET where HEAD is refused, redirects followed one by one so
// that the first one's status and the last address are told, a time limit per request.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "check/answer.h"

struct THttpCheckOptions {
  unsigned perHost = 4;                      // requests to one host at once
  unsigned atOnce = 32;                      // requests at once in all
  std::chrono::milliseconds timeout{10000};  // for each request
  unsigned maxRedirects = 10;
  std::vector<std::string> resolve;  // fixed addresses of names: "host:port:address" entries
  std::string userAgent = "Zendrel/1.03 (link check)";
};

// Called on the checking thread each time an address is done: how many are, of how many.
using THttpProgress = std::function<void(std::size_t done, std::size_t total)>;

// The answer for each of Addresses (http: or https:, as FetchAddress makes them), at the same
// index. When Stop turns true the check ends soon, and the addresses not done by then have no
// answer.
std::vector<std::optional<TAddressAnswer>> CheckAddresses(const std::vector<std::string>& addresses,
                                                          const THttpCheckOptions& options,
                                                          const THttpProgress& progress = {},
                                                          const std::atomic<bool>* stop = nullptr);

// "no answer within 10 s".
std::string TimeoutText(std::chrono::milliseconds timeout);
