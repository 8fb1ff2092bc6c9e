#pragma once
// A whole upload: the waiting files of the plan through several connections at once, a
// dropped connection tried again after a pause, the manifest kept up to date. The first file
// goes up alone, so that a server that cannot be reached, a refused login or an unknown host
// key is met once, with one message, before the other connections start.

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
  int Connections = 4;                    // transfers at once
};

// Told what happens, from the threads the run works on, several at once.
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
  int Missing = 0;  // missing or refused
  int Failed = 0;
  int Skipped = 0;         // not tried: cancelled, stopped before them, or not confirmed
  bool Cancelled = false;  // the user stopped the run
  bool LoggedIn = false;   // a login on the server succeeded
  std::string StopReason;  // why the run stopped before the end, when it did
  TCause StopCause = TCause::None;
  bool AllDone() const { return Missing == 0 && Failed == 0 && Skipped == 0; }
};

// Runs the plan: every Waiting (or Checking) file that is Confirmed goes up; the others are
// Skipped. Every uploaded file's content goes into Manifest, and so does the new time of an
// unchanged file; the manifest is saved at ManifestPath at the end (an empty path saves
// nothing). Cancel interrupts the transfers under way.
TSummary RunUpload(std::vector<TPlanItem>& plan, const TTransferSetup& setup, TManifest& manifest,
                   const ShortString& manifestPath, const TRunOptions& options,
                   TUploadObserver* observer, const std::atomic<bool>* cancel);

// The summary as lines for the user: what went up, what was unchanged and what failed; after a
// blank line why the run stopped, when it did; after another each file that did not go up with
// its reason.
std::string SummaryText(const TSummary& summary, const std::vector<TPlanItem>& plan);
