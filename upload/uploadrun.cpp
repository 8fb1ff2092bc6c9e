#include "upload/uploadrun.h"

#include <thread>


namespace {

// One file, tried again while its connection drops, as often as the options allow.
TTransferResult PutWithRetries(TPlanItem& item, std::size_t index, TTransfer& transfer,
                               const TRunOptions& options, TUploadObserver* observer,
                               const std::atomic<bool>* cancel) {
  const TSentFn sent = [&](long long n) {
    if (observer) observer->FileSent(index, n);
  };
  TTransferResult r;
  for (int attempt = 0;; ++attempt) {
    r = transfer.Put(item.HostPath, item.RemoteName, item.Content.Size, sent);
    if (r.Kind != TTransferResult::Dropped || attempt >= options.Retries) return r;
    if (cancel && cancel->load()) return r;
    if (observer) observer->FileRetrying(index, attempt + 1, r.Reason);
    std::this_thread::sleep_for(options.Pause);
  }
}

}  // namespace

TSummary RunUpload(std::vector<TPlanItem>& plan, TTransfer& transfer, TManifest& manifest,
                   const ShortString& manifestPath, const TRunOptions& options,
                   TUploadObserver* observer, const std::atomic<bool>* cancel) {
  TSummary s;
  bool stopped = false;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    TPlanItem& item = plan[i];
    if (item.State == TFileState::Unchanged) ++s.Unchanged;
    if (item.State == TFileState::Missing) ++s.Missing;
    if (item.State != TFileState::Waiting) continue;
    if (!stopped && cancel && cancel->load()) {
      stopped = s.Cancelled = true;
      s.StopReason = "Cancelled.";
    }
    if (stopped) {
      item.State = TFileState::Skipped;
      ++s.Skipped;
      continue;
    }
    item.State = TFileState::Uploading;
    if (observer) observer->FileStarted(i);
    const TTransferResult r = PutWithRetries(item, i, transfer, options, observer, cancel);
    if (r.Kind == TTransferResult::Ok) {
      item.State = TFileState::Uploaded;
      manifest.Set(item.RemoteName, item.Content);
      ++s.Uploaded;
    } else {
      item.State = TFileState::Failed;
      item.Reason = r.Reason;
      ++s.Failed;
      if (r.Kind == TTransferResult::Fatal || options.StopOnFailure) {
        stopped = true;
        s.StopReason = r.Reason;
      }
    }
    if (observer) observer->FileDone(i);
  }
  if (!manifestPath.empty() && s.Uploaded > 0) manifest.Save(manifestPath);
  return s;
}

std::string SummaryText(const TSummary& s, const std::vector<TPlanItem>& plan) {
  std::string t = "Uploaded: " + std::to_string(s.Uploaded) +
                  "\nUnchanged: " + std::to_string(s.Unchanged) +
                  "\nFailed: " + std::to_string(s.Failed + s.Missing);
  if (s.Skipped) t += "\nNot tried: " + std::to_string(s.Skipped);
  if (!s.StopReason.empty()) t += "\n\nThe upload stopped: " + s.StopReason;
  std::string failed;
  for (const TPlanItem& item : plan)
    if (item.State == TFileState::Failed || item.State == TFileState::Missing)
      failed += "\n" + item.RemoteName + ": " + item.Reason;
  if (!failed.empty()) t += "\n" + failed;
  return t;
}
