#include "upload/uploadworker.h"

#include <QMetaObject>
#include <chrono>

#include "platform/ui/guard.h"

namespace {

// Hands the run's news to the window's thread, progress at most every 50 ms a file.
class TPoster : public TUploadObserver {
 public:
  TPoster(QObject* context, const TUploadCallbacks& cb) : context_(context), cb_(cb) {}
  template <class F>
  void Post(F f) {
    QMetaObject::invokeMethod(
        context_, [f = std::move(f)] { Guarded(f); }, Qt::QueuedConnection);
  }
  void FileStarted(std::size_t i) override {
    Post([cb = cb_.Started, i] { cb(i); });
  }
  void FileSent(std::size_t i, long long sent) override {
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < std::chrono::milliseconds(50)) return;
    last_ = now;
    Post([cb = cb_.Sent, i, sent] { cb(i, sent); });
  }
  void FileRetrying(std::size_t i, int attempt, const std::string& reason) override {
    Post([cb = cb_.Retrying, i, attempt, reason] { cb(i, attempt, reason); });
  }
  void FileDone(std::size_t i) override {
    const TPlanItem& item = (*plan)[i];
    Post([cb = cb_.Done, i, state = item.State, reason = item.Reason] { cb(i, state, reason); });
  }
  const std::vector<TPlanItem>* plan = nullptr;

 private:
  QObject* context_;
  const TUploadCallbacks& cb_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace

TUploadWorker::TUploadWorker(QObject* context, std::vector<TPlanItem> plan, TSiteProfile site,
                             std::string password, std::string knownHosts, ShortString manifestPath,
                             TRunOptions options, TUploadCallbacks callbacks)
    : context_(context), callbacks_(std::move(callbacks)) {
  thread_ =
      std::thread(&TUploadWorker::Run, this, std::move(plan), std::move(site), std::move(password),
                  std::move(knownHosts), std::move(manifestPath), options);
}

TUploadWorker::~TUploadWorker() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

void TUploadWorker::Run(std::vector<TPlanItem> plan, TSiteProfile site, std::string password,
                        std::string knownHosts, ShortString manifestPath, TRunOptions options) {
  TPoster poster(context_, callbacks_);
  poster.plan = &plan;
  TSummary summary;
  std::string error;
  try {
    // The host key question goes to the window's thread, and the run waits for the answer.
    const THostKeyAsk ask = [this](const std::string& type, const std::string& print) {
      bool yes = false;
      if (cancel_) return false;
      QMetaObject::invokeMethod(
          context_, [&] { Guarded([&] { yes = callbacks_.AskHostKey(type, print); }); },
          Qt::BlockingQueuedConnection);
      return yes;
    };
    TTransfer transfer(site, std::move(password), std::move(knownHosts), ask);
    TManifest manifest = TManifest::Load(manifestPath);
    summary = RunUpload(plan, transfer, manifest, manifestPath, options, &poster, &cancel_);
  } catch (const std::exception& e) {
    error = e.what();
  }
  poster.Post([cb = callbacks_.Finished, summary, error] { cb(summary, error); });
}
