#pragma once
// An upload run, or the check of which files changed, on a thread of its own, so that the
// window stays alive. What the run tells is handed to the window's thread; the window's own
// copy of the plan is the one it shows.

#include <QObject>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "upload/uploadrun.h"

struct TUploadCallbacks {
  std::function<void(std::size_t index)> Started;
  std::function<void(std::size_t index, long long sent)> Sent;
  std::function<void(std::size_t index, int attempt, std::string reason)> Retrying;
  std::function<void(std::size_t index, TFileState state, std::string reason)> Done;
  // At the end: the summary, or the text of an error that ended the run.
  std::function<void(TSummary summary, std::string error)> Finished;
  // Asked on the window's thread while the run waits.
  THostKeyAsk AskHostKey;
};

class TUploadWorker {
 public:
  // Runs Plan (a copy) on a new thread; every callback runs on Context's thread.
  TUploadWorker(QObject* context, std::vector<TPlanItem> plan, TTransferSetup setup,
                ShortString manifestPath, TRunOptions options, TUploadCallbacks callbacks);
  // Stops the run, the transfers under way included, and waits for it.
  ~TUploadWorker();
  TUploadWorker(const TUploadWorker&) = delete;
  TUploadWorker& operator=(const TUploadWorker&) = delete;

  // Interrupts the transfers under way; the run ends soon after.
  void Cancel() { cancel_ = true; }

 private:
  void Run(std::vector<TPlanItem> plan, TTransferSetup setup, ShortString manifestPath,
           TRunOptions options);

  QObject* context_;
  TUploadCallbacks callbacks_;
  std::atomic<bool> cancel_{false};
  std::thread thread_;
};

// The check of the plan's Checking files (CheckChanged) on a thread of its own.
class TCheckWorker {
 public:
  // Progress (bytes read, bytes in all) and, at the end, the checked plan are handed to
  // Context's thread.
  TCheckWorker(QObject* context, std::vector<TPlanItem> plan, TManifest manifest,
               std::function<void(long long done, long long total)> progress,
               std::function<void(std::vector<TPlanItem> plan)> finished);
  // Stops the check and waits for it; Finished is then not called.
  ~TCheckWorker();
  TCheckWorker(const TCheckWorker&) = delete;
  TCheckWorker& operator=(const TCheckWorker&) = delete;

 private:
  std::atomic<bool> cancel_{false};
  std::thread thread_;
};
