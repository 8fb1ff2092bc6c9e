/*
 * Runs an upload or a check for changed files on a background thread and passes its news to the
 * context object's thread as queued Qt calls. For an upload, Run lends the callbacks and its own
 * plan to a TPoster, which RunUpload calls from its connections' threads; a check posts straight
 * from its one thread. The atomic cancel_ is how the owner stops either, and each destructor sets
 * it before joining.
 */
#include "upload/uploadworker.h"

#include <QMetaObject>
#include <QPointer>
#include <chrono>
#include <memory>
#include <mutex>

#include "platform/ui/guard.h"

namespace {

template <class F>
void PostTo(QObject* context, F f) {
  // The call returns at once and f runs later, so f must own what it uses: callers capture copies,
  // never references to the run's data.
  QMetaObject::invokeMethod(
      context, [f = std::move(f)] { Guarded(f); }, Qt::QueuedConnection);
}

// Hands the run's news to the window's thread, progress at most every 50 ms. The run's
// connections call it from their threads at once.
class TPoster : public TUploadObserver {
 public:
  TPoster(QObject* context, const TUploadCallbacks& cb, const std::vector<TPlanItem>& plan)
      : context_(context), cb_(cb), plan_(plan) {}
  void FileStarted(std::size_t i) override {
    PostTo(context_, [cb = cb_.Started, i] { cb(i); });
  }
  void FileSent(std::size_t i, long long sent) override {
    {
      const std::lock_guard lock(mutex_);
      const auto now = std::chrono::steady_clock::now();
      // One clock serves all files and connections: with calls at 0, 30 and 60 ms, the one at 30
      // is dropped. A file's last progress may be lost this way, so its end is told by FileDone,
      // which has no such limit.
      if (now - last_ < std::chrono::milliseconds(50)) return;
      last_ = now;
    }
    PostTo(context_, [cb = cb_.Sent, i, sent] { cb(i, sent); });
  }
  void FileRetrying(std::size_t i, int attempt, const std::string& reason) override {
    PostTo(context_, [cb = cb_.Retrying, i, attempt, reason] { cb(i, attempt, reason); });
  }
  void FileDone(std::size_t i) override {
    // State and reason are copied here, on the run's thread, so that the window's thread never
    // reads the plan the run is changing.
    const TPlanItem& item = plan_[i];
    PostTo(context_,
           [cb = cb_.Done, i, state = item.State, reason = item.Reason] { cb(i, state, reason); });
  }

 private:
  QObject* context_;
  const TUploadCallbacks& cb_;
  const std::vector<TPlanItem>& plan_;
  std::mutex mutex_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace

TUploadWorker::TUploadWorker(QObject* context, std::vector<TPlanItem> plan, TTransferSetup setup,
                             ShortString manifestPath, TRunOptions options,
                             TUploadCallbacks callbacks)
    : context_(context), callbacks_(std::move(callbacks)) {
  thread_ = std::thread(&TUploadWorker::Run, this, std::move(plan), std::move(setup),
                        std::move(manifestPath), options);
}

TUploadWorker::~TUploadWorker() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

void TUploadWorker::Run(std::vector<TPlanItem> plan, TTransferSetup setup, ShortString manifestPath,
                        TRunOptions options) {
  TPoster poster(context_, callbacks_, plan);
  TSummary summary;
  std::string error;
  try {
    // The host key question goes to the window's thread, and the run waits for the answer.
    setup.AskHostKey = [this](const std::string& type, const std::string& print) {
      bool yes = false;
      if (cancel_) return false;
      // Blocking until the answer is in is what lets the inner lambda capture yes, type and print
      // by reference. Without an answer yes stays false, and the key is refused.
      QMetaObject::invokeMethod(
          context_, [&] { Guarded([&] { yes = callbacks_.AskHostKey(type, print); }); },
          Qt::BlockingQueuedConnection);
      return yes;
    };
    // Loading inside the try turns its exception into the error text too; one that left the
    // thread's function would end the program.
    TManifest manifest = TManifest::Load(manifestPath);
    summary = RunUpload(plan, setup, manifest, manifestPath, options, &poster, &cancel_);
  } catch (const std::exception& e) {
    error = e.what();
  }
  std::fill(setup.Password.begin(), setup.Password.end(), '\0');
  PostTo(context_, [cb = callbacks_.Finished, summary, error] { cb(summary, error); });
}

TCheckWorker::TCheckWorker(QObject* context, std::vector<TPlanItem> plan, TManifest manifest,
                           std::function<void(long long, long long)> progress,
                           std::function<void(std::vector<TPlanItem>)> finished) {
  thread_ = std::thread([this, context, plan = std::move(plan), manifest = std::move(manifest),
                         progress = std::move(progress), finished = std::move(finished)]() mutable {
    auto last = std::chrono::steady_clock::time_point();
    CheckChanged(
        plan, manifest,
        [&](long long done, long long total) {
          const auto now = std::chrono::steady_clock::now();
          if (now - last < std::chrono::milliseconds(50)) return;
          last = now;
          PostTo(context, [progress, done, total] { progress(done, total); });
        },
        &cancel_);
    // A cancelled check posts no plan, since some files may still be unchecked.
    if (cancel_) return;
    // Posted while this object lives; the window ignores it once it started another check.
    auto shared = std::make_shared<std::vector<TPlanItem>>(std::move(plan));
    PostTo(context, [finished, shared] { finished(std::move(*shared)); });
  });
}

TCheckWorker::~TCheckWorker() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}
