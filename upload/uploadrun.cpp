#include "upload/uploadrun.h"

#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace {

bool GoesUp(const TPlanItem& item) {
  return (item.State == TFileState::Waiting || item.State == TFileState::Checking) &&
         item.Confirmed;
}

// The work of one run, shared by its connections.
class TRun {
 public:
  TRun(std::vector<TPlanItem>& plan, const TTransferSetup& setup, TManifest& manifest,
       const TRunOptions& options, TUploadObserver* observer, const std::atomic<bool>* cancel)
      : plan_(plan),
        setup_(setup),
        manifest_(manifest),
        options_(options),
        observer_(observer),
        cancel_(cancel) {}

  // Runs every file; the summary, and whether the manifest changed.
  TSummary Go(bool& manifestChanged);

 private:
  std::optional<std::size_t> Next();
  // Runs the connection's files until none is left or the run stops. Lead: the first
  // connection, which goes on alone until its first file is through.
  void Work(TTransfer& t, bool lead);
  // One file with its further tries; false when this connection gives the file back because
  // it cannot be made while others work.
  bool RunFile(TTransfer& t, std::size_t i, bool first, bool spare);
  void Record(std::size_t i, const TTransferResult& r, const std::string& digest);
  void Pause();
  bool Stopping() {
    const std::lock_guard lock(mutex_);
    return stop_ || (cancel_ && cancel_->load());
  }

  std::vector<TPlanItem>& plan_;
  const TTransferSetup& setup_;
  TManifest& manifest_;
  const TRunOptions& options_;
  TUploadObserver* observer_;
  const std::atomic<bool>* cancel_;
  std::mutex mutex_;  // guards what follows
  std::size_t next_ = 0;
  std::deque<std::size_t> givenBack_;
  int working_ = 0;  // connections at work
  bool stop_ = false;
  TSummary s_;
};

std::optional<std::size_t> TRun::Next() {
  const std::lock_guard lock(mutex_);
  if (stop_ || (cancel_ && cancel_->load())) return std::nullopt;
  if (!givenBack_.empty()) {
    const std::size_t i = givenBack_.front();
    givenBack_.pop_front();
    return i;
  }
  while (next_ < plan_.size() && !GoesUp(plan_[next_])) ++next_;
  if (next_ == plan_.size()) return std::nullopt;
  return next_++;
}

void TRun::Pause() {
  const auto end = std::chrono::steady_clock::now() + options_.Pause;
  while (std::chrono::steady_clock::now() < end && !(cancel_ && cancel_->load()))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

bool TRun::RunFile(TTransfer& t, std::size_t i, bool first, bool spare) {
  TPlanItem& item = plan_[i];
  item.State = TFileState::Uploading;
  if (observer_) observer_->FileStarted(i);
  const TSentFn sent = [&](long long n) {
    if (observer_) observer_->FileSent(i, n);
  };
  TTransferResult r;
  std::string digest;
  bool begun = false;  // some try may have left part of the file under its temporary name
  for (int attempt = 0;; ++attempt) {
    r = t.Put(item.Source, item.RemoteName, sent, digest);
    begun = begun || r.Cause == TCause::Dropped || r.Cause == TCause::File ||
            r.Cause == TCause::DiskFull || r.Cause == TCause::Cancelled;
    if (r.Kind != TTransferResult::Dropped) break;
    // A server that cannot be reached at all is told at once; an extra connection that cannot
    // be made while others work (a server taking only so many) leaves the file to them.
    if (first && r.Cause == TCause::Unreachable) break;
    if (spare && r.Cause == TCause::Unreachable) {
      const std::lock_guard lock(mutex_);
      if (working_ > 1) {
        givenBack_.push_front(i);
        item.State = TFileState::Waiting;
        return false;
      }
    }
    if (attempt >= options_.Retries || (cancel_ && cancel_->load())) break;
    if (observer_) observer_->FileRetrying(i, attempt + 1, r.Reason);
    Pause();
  }
  // A file that may have begun to go up is taken away again; where no connection or login was
  // made (or the folder is not there) there is nothing to take away.
  if (r.Kind != TTransferResult::Ok && begun) {
    const std::string left = t.Discard(item.RemoteName);
    if (!left.empty()) r.Reason += " " + left;
  }
  Record(i, r, digest);
  return true;
}

void TRun::Record(std::size_t i, const TTransferResult& r, const std::string& digest) {
  TPlanItem& item = plan_[i];
  {
    const std::lock_guard lock(mutex_);
    if (r.Kind == TTransferResult::Ok) {
      item.State = TFileState::Uploaded;
      item.Content.Digest = digest;
      manifest_.Set(item.RemoteName, item.Content);
      ++s_.Uploaded;
    } else if (r.Kind == TTransferResult::Cancelled) {
      item.State = TFileState::Skipped;
      item.Reason = r.Reason;
      ++s_.Skipped;
      s_.Cancelled = true;
    } else {
      item.State = TFileState::Failed;
      item.Reason = r.Reason;
      ++s_.Failed;
      const bool stops = r.Kind == TTransferResult::Fatal || options_.StopOnFailure ||
                         r.Cause == TCause::Unreachable;
      if (stops && !stop_) {
        stop_ = true;
        s_.StopReason = r.Reason;
        s_.StopCause = r.Cause;
      }
    }
  }
  if (observer_) observer_->FileDone(i);
}

void TRun::Work(TTransfer& t, bool lead) {
  bool connected = lead;  // the lead's connection was made by its first file
  while (const auto i = Next()) {
    if (!RunFile(t, *i, false, !connected)) break;
    connected = true;
  }
  const std::lock_guard lock(mutex_);
  --working_;
  s_.LoggedIn = s_.LoggedIn || t.LoggedIn();
}

TSummary TRun::Go(bool& manifestChanged) {
  manifestChanged = false;
  for (TPlanItem& item : plan_) {
    if (item.State == TFileState::Unchanged) {
      ++s_.Unchanged;
      // Its time or source changed but not its content: the next run need not read it again.
      if (!manifest_.SameFile(item.RemoteName, item.Content) && !item.Content.Digest.empty()) {
        manifest_.Set(item.RemoteName, item.Content);
        manifestChanged = true;
      }
    }
    if (item.State == TFileState::Missing || item.State == TFileState::Refused) ++s_.Missing;
  }
  TTransfer lead(setup_, cancel_);
  working_ = 1;
  if (const auto first = Next()) RunFile(lead, *first, true, false);
  std::vector<std::unique_ptr<TTransfer>> spares;
  std::vector<std::thread> threads;
  for (int n = 1; n < options_.Connections && !Stopping(); ++n) {
    spares.push_back(std::make_unique<TTransfer>(setup_, cancel_));
    {
      const std::lock_guard lock(mutex_);
      ++working_;
    }
    threads.emplace_back([this, t = spares.back().get()] { Work(*t, false); });
  }
  Work(lead, true);
  for (std::thread& th : threads) th.join();
  // A file given back by a connection that could not be made after the others had ended.
  if (!givenBack_.empty()) Work(lead, true);
  for (TPlanItem& item : plan_)
    if (item.State == TFileState::Waiting || item.State == TFileState::Checking) {
      item.State = TFileState::Skipped;
      if (!item.Confirmed && item.Reason.empty())
        item.Reason = "Its folder " + item.Source.Folder + " was not confirmed for this site.";
      ++s_.Skipped;
    }
  if (s_.Cancelled && s_.StopReason.empty()) s_.StopReason = "Cancelled.";
  if (s_.Cancelled) s_.StopCause = TCause::Cancelled;
  manifestChanged = manifestChanged || s_.Uploaded > 0;
  return s_;
}

}  // namespace

TSummary RunUpload(std::vector<TPlanItem>& plan, const TTransferSetup& setup, TManifest& manifest,
                   const ShortString& manifestPath, const TRunOptions& options,
                   TUploadObserver* observer, const std::atomic<bool>* cancel) {
  TRun run(plan, setup, manifest, options, observer, cancel);
  bool changed = false;
  const TSummary s = run.Go(changed);
  if (!manifestPath.empty() && changed) manifest.Save(manifestPath);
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
    if ((item.State == TFileState::Failed && item.Reason != s.StopReason) ||
        item.State == TFileState::Missing || item.State == TFileState::Refused)
      failed += "\n" + item.RemoteName + ": " + item.Reason;
  if (!failed.empty()) t += "\n" + failed;
  return t;
}
