/*
 * Asks many web addresses at once on the calling thread, driving libcurl's multi interface in a
 * loop. Each address is a job that waits in its host's queue; hosts with work and a free place
 * stand in a second queue, from which requests are started in turn. When a transfer ends, its job
 * is either queued again, with GET or with the redirect's target, or gets its final answer. The
 * counts of running requests, in all and for each host, decide what may start, so each start and
 * release must keep them right.
 */
#include "check/httpcheck.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <deque>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "check/outside.h"

namespace {

using TVerdict = TAddressAnswer::TVerdict;

// The global set-up runs once in the process, even when several threads start a check together.
void SetUpCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsWebAddress(std::string_view address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

// One address on its way: the request it is at and what its redirects found so far.
struct TJob {
  std::size_t index = 0;
  std::string url;  // the address of the request now
  std::string host;
  bool get = false;      // HEAD was refused: asking with GET
  bool bodyCut = false;  // the GET was ended at its first bytes of body, as meant
  unsigned hops = 0;
  long movedStatus = 0;
  CURL* easy = nullptr;
  char error[CURL_ERROR_SIZE] = {};
};

// The ready flag keeps a host from standing in the queue twice.
struct THost {
  std::deque<TJob*> waiting;
  unsigned active = 0;
  bool ready = false;  // in the queue of hosts that may start a request
};

// A GET needs only the status and headers: its body ends the transfer at once.
std::size_t CutBody(char*, std::size_t, std::size_t n, void* job) {
  if (n > 0) static_cast<TJob*>(job)->bodyCut = true;
  return 0;
}

// Whether a HEAD's result says the server would rather have a GET.
bool HeadRefused(CURLcode code, long status) {
  // Any status from 400 up is asked again with GET, a 404 too, since some servers answer HEAD
  // wrongly. Of the failures, only broken or missing replies count; a timeout or an unknown host
  // would not change with the method.
  if (code == CURLE_OK) return status >= 400;
  return code == CURLE_GOT_NOTHING || code == CURLE_RECV_ERROR ||
         code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_HTTP2 || code == CURLE_HTTP2_STREAM ||
         code == CURLE_PARTIAL_FILE;
}

// Why a request failed, in a few words.
std::string FailureText(CURLcode code, long osErrno, const char* error,
                        std::chrono::milliseconds timeout) {
  // libcurl may leave the error buffer empty; its general text for the code then stands in.
  const std::string_view detail = error[0] ? error : curl_easy_strerror(code);
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return "no such host";
    case CURLE_COULDNT_CONNECT:
      if (osErrno == ECONNREFUSED) return "connection refused";
      if (osErrno == ENETUNREACH) return "network unreachable";
      if (osErrno == EHOSTUNREACH) return "host unreachable";
      return "could not connect";
    case CURLE_OPERATION_TIMEDOUT:
      return TimeoutText(timeout);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH: {
      constexpr std::string_view kPrefix = "SSL certificate problem: ";
      return "certificate not trusted (" +
             std::string(detail.starts_with(kPrefix) ? detail.substr(kPrefix.size()) : detail) +
             ")";
    }
    case CURLE_SSL_CONNECT_ERROR:
      return "secure connection failed (" + std::string(detail) + ")";
    case CURLE_GOT_NOTHING:
      return "empty answer";
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "not a valid address";
    default:
      return std::string(detail);
  }
}

class TCheckRun {
 public:
  TCheckRun(const std::vector<std::string>& addresses, const THttpCheckOptions& options,
            const THttpProgress& progress, const std::atomic<bool>* stop);
  ~TCheckRun();
  TCheckRun(const TCheckRun&) = delete;
  TCheckRun& operator=(const TCheckRun&) = delete;

  std::vector<std::optional<TAddressAnswer>> Run();

 private:
  void Queue(TJob& job);
  void StartReady();
  void Start(TJob& job);
  void Release(TJob& job);
  void Finished(TJob& job, CURLcode code);
  void Done(TJob& job, TAddressAnswer answer);

  // Options and progress are held by reference, so the caller's objects must outlive the run.
  const THttpCheckOptions& options_;
  const THttpProgress& progress_;
  const std::atomic<bool>* stop_;
  CURLM* multi_;
  curl_slist* resolve_ = nullptr;
  // Sized once and never grown: the queues and libcurl hold pointers to these jobs and to their
  // error buffers.
  std::vector<TJob> jobs_;
  std::unordered_map<std::string, THost> hosts_;
  // Pointers into hosts_ stay valid when the map grows, because an unordered_map does not move its
  // elements.
  std::deque<THost*> ready_;
  unsigned active_ = 0;
  std::size_t done_ = 0;
  std::vector<std::optional<TAddressAnswer>> answers_;
};

TCheckRun::TCheckRun(const std::vector<std::string>& addresses, const THttpCheckOptions& options,
                     const THttpProgress& progress, const std::atomic<bool>* stop)
    : options_(options),
      progress_(progress),
      stop_(stop),
      multi_(curl_multi_init()),
      jobs_(addresses.size()),
      answers_(addresses.size()) {
  // On a failed append the list so far is kept, so it can still be freed.
  for (const std::string& entry : options.resolve)
    if (curl_slist* list = curl_slist_append(resolve_, entry.c_str())) resolve_ = list;
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    jobs_[i].index = i;
    jobs_[i].url = addresses[i];
    jobs_[i].host = HostOf(addresses[i]);
  }
}

// After a stop, transfers may still be running; they leave the multi handle before it is cleaned
// up.
TCheckRun::~TCheckRun() {
  for (TJob& job : jobs_)
    if (job.easy) Release(job);
  curl_multi_cleanup(multi_);
  curl_slist_free_all(resolve_);
}

void TCheckRun::Queue(TJob& job) {
  THost& host = hosts_[job.host];
  host.waiting.push_back(&job);
  // A host at its limit is not made ready here; Release does that when one of its requests ends.
  if (!host.ready && host.active < options_.perHost) {
    host.ready = true;
    ready_.push_back(&host);
  }
}

// Hosts take turns, one request each, so that no host waits behind another's many addresses.
void TCheckRun::StartReady() {
  while (active_ < options_.atOnce && !ready_.empty()) {
    THost& host = *ready_.front();
    ready_.pop_front();
    TJob& job = *host.waiting.front();
    host.waiting.pop_front();
    ++host.active;
    Start(job);
    // Worked out again after the start, and the host goes to the back of the queue. With hosts A
    // (three addresses) and B (one), the order is A, B, A, A while the limits allow.
    host.ready = !host.waiting.empty() && host.active < options_.perHost;
    if (host.ready) ready_.push_back(&host);
  }
}

void TCheckRun::Start(TJob& job) {
  job.easy = curl_easy_init();
  job.bodyCut = false;
  job.error[0] = 0;
  if (!job.easy) {
    // Only the host's count was raised so far, so only that one is taken back; active_ goes up
    // once the handle is added.
    --hosts_[job.host].active;
    return Done(job, {TVerdict::Broken, 0, job.movedStatus, job.url, "out of memory", 0});
  }
  CURL* e = job.easy;
  curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
  // Run gets the job back from the finished handle through this pointer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.error);
  // Other schemes fail in libcurl and are told as "not a valid address".
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeout.count()));
  curl_easy_setopt(e, CURLOPT_USERAGENT, options_.userAgent.c_str());
  curl_easy_setopt(e, CURLOPT_RESOLVE, resolve_);
  if (job.get) {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, CutBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
  } else {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  }
  curl_multi_add_handle(multi_, e);
  ++active_;
}

// Undoes Start and gives the freed place to a waiting request of the same host. It finds the host
// by job.host, so it must run before a redirect changes that.
void TCheckRun::Release(TJob& job) {
  curl_multi_remove_handle(multi_, job.easy);
  curl_easy_cleanup(job.easy);
  job.easy = nullptr;
  --active_;
  THost& host = hosts_[job.host];
  --host.active;
  if (!host.ready && !host.waiting.empty()) {
    host.ready = true;
    ready_.push_back(&host);
  }
}

void TCheckRun::Finished(TJob& job, CURLcode code) {
  long status = 0, osErrno = 0;
  char* location = nullptr;
  curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(job.easy, CURLINFO_OS_ERRNO, &osErrno);
  // Start does not turn on redirect following, so libcurl only reports the absolute address the
  // redirect leads to.
  curl_easy_getinfo(job.easy, CURLINFO_REDIRECT_URL, &location);
  // Copied because the text belongs to the handle, which Release frees.
  const std::string next = location ? location : "";
  const std::string reason = code == CURLE_OK || (code == CURLE_WRITE_ERROR && job.bodyCut)
                                 ? std::string()
                                 : FailureText(code, osErrno, job.error, options_.timeout);
  Release(job);
  if (!job.get && HeadRefused(reason.empty() ? CURLE_OK : code, status)) {
    job.get = true;
    // The retry keeps the redirects found so far and does not count as a hop.
    return Queue(job);
  }
  // Status 0 here keeps the failure out of the day's cache.
  if (!reason.empty()) return Done(job, {TVerdict::Broken, 0, job.movedStatus, job.url, reason, 0});
  if (status >= 300 && status < 400 && !next.empty()) {
    // Only the first redirect's status is kept, while the address moves on with each hop.
    if (!job.movedStatus) job.movedStatus = status;
    if (!IsWebAddress(next))  // a redirect out of the web: nothing more to ask
      return Done(job, {TVerdict::Moved, status, job.movedStatus, next, "", 0});
    // With a limit of 10, ten redirects are followed and the eleventh ends the job as broken.
    if (++job.hops > options_.maxRedirects)
      return Done(job, {TVerdict::Broken, status, job.movedStatus, next, "too many redirects", 0});
    job.url = next;
    job.host = HostOf(next);
    // The new address may be on another server, so it is asked with HEAD first again.
    job.get = false;
    return Queue(job);
  }
  const TVerdict verdict = status >= 400     ? TVerdict::Broken
                           : job.movedStatus ? TVerdict::Moved
                                             : TVerdict::Ok;
  Done(job, {verdict, status, job.movedStatus, job.movedStatus ? job.url : "", "", 0});
}

// Called once for each finished job; the index puts the answer at its address's place, whatever
// the order of finishing.
void TCheckRun::Done(TJob& job, TAddressAnswer answer) {
  answer.checkedAt = static_cast<std::int64_t>(std::time(nullptr));
  answers_[job.index] = std::move(answer);
  ++done_;
  if (progress_) progress_(done_, jobs_.size());
}

std::vector<std::optional<TAddressAnswer>> TCheckRun::Run() {
  // Without a multi handle nothing can be asked, and every address stays without an answer.
  if (!multi_) return std::move(answers_);
  for (TJob& job : jobs_) Queue(job);
  StartReady();
  while (active_ > 0 && !(stop_ && *stop_)) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      TJob* job = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
      // The result is passed by value, because the message is no longer valid once Finished has
      // removed the handle.
      Finished(*job, message->data.result);
    }
    // Before the wait, so that freed places and requeued jobs are used at once.
    StartReady();
    // Waits for network activity, but at most 100 ms, so that a stop is noticed soon.
    if (active_ > 0) curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
  }
  return std::move(answers_);
}

}  // namespace

std::vector<std::optional<TAddressAnswer>> CheckAddresses(const std::vector<std::string>& addresses,
                                                          const THttpCheckOptions& options,
                                                          const THttpProgress& progress,
                                                          const std::atomic<bool>* stop) {
  SetUpCurl();
  THttpCheckOptions limits = options;  // at least one request at a time, or none would start
  limits.perHost = std::max(1u, limits.perHost);
  limits.atOnce = std::max(1u, limits.atOnce);
  // The run refers to limits, which is declared before it and so outlives it.
  TCheckRun run(addresses, limits, progress, stop);
  return run.Run();
}

std::string TimeoutText(std::chrono::milliseconds timeout) {
  const long long ms = timeout.count();
  std::string seconds = std::to_string(ms / 1000);
  // One decimal, cut and not rounded: 1500 ms gives "1.5", 1250 ms gives "1.2", and whole seconds
  // have none.
  if (ms % 1000) seconds.append(".").append(std::to_string(ms % 1000 / 100));
  return std::string("no answer within ").append(seconds).append(" s");
}
