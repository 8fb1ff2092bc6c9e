#pragma once
// A whole upload: each waiting file of the plan through the transfer, a dropped connection
// tried again after a pause, the manifest kept up to date, stopping cleanly between files.

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "upload/manifest.h"
#include "upload/plan.h"
#include "upload/transfer.h"

struct TRunOptions {
  int Retries = 3;                        // further tries of a file whose connection dropped
  std::chrono::milliseconds Pause{3000};  // before each further try
  bool StopOnFailure = false;             // a file that failed for good stops the rest
};

// Told what happens, from the thread the run works on.
class TUploadObserver {
 public:
  virtual ~TUploadObserver() = default;
  virtual void FileStarted(std::size_t index) = 0;
  virtual void FileSent(std::size_t index, long long sent) = 0;
  virtual void FileRetrying(std::size_t index, int attempt, const std::string& reason) = 0;
  virtual void FileDone(std::size_t index) = 0;  // its State and Reason are set
};

struct TSummary {
  int Uploaded = 0;
  int Unchanged = 0;
  int Missing = 0;
  int Failed = 0;
  int Skipped = 0;         // not tried: cancelled or stopped before them
  bool Cancelled = false;  // the user stopped the run
  std::string StopReason;  // why the run stopped before the end, when it did
  bool AllDone() const { return Missing == 0 && Failed == 0 && Skipped == 0; }
};

// Runs the plan. Every uploaded file's content goes into Manifest, which is saved at
// ManifestPath at the end (an empty path saves nothing). Cancel is read between files.
TSummary RunUpload(std::vector<TPlanItem>& plan, TTransfer& transfer, TManifest& manifest,
                   const ShortString& manifestPath, const TRunOptions& options,
                   TUploadObserver* observer, const std::atomic<bool>* cancel);

// The summary as lines for the user: what went up, what was unchanged and what failed; after a
// blank line why the run stopped, when it did; after another each file that did not go up with
// its reason.
std::string SummaryText(const TSummary& summary, const std::vector<TPlanItem>& plan);
