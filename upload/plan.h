#pragma once
// The upload plan: each listed file with its remote name, where it really lies, its size and
// what is to be done with it. Making the plan reads no file; the files whose content must be
// read to tell whether they changed are read afterwards (CheckChanged), in the background.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/shortstr.h"
#include "upload/handoff.h"
#include "upload/manifest.h"
#include "upload/source.h"

enum class TFileState {
  Waiting,    // to be uploaded
  Checking,   // its content is to be read to tell whether it changed
  Unchanged,  // the manifest holds it as it is: not uploaded again
  Missing,    // listed, but no file is there
  Refused,    // listed, but not a file that may go up (Reason says why)
  Uploading,
  Uploaded,
  Failed,
  Skipped,  // not tried: the run was cancelled or stopped before it
};

const char* StateName(TFileState s);

struct TPlanItem {
  ShortString Listed;      // the hand-off file's entry, a DOS path
  std::string HostPath;    // the host path the entry names
  TSource Source;          // what is really there
  std::string RemoteName;  // its name part, as written
  TManifestEntry Content;  // size, time and source; the digest once the content was read
  TFileState State = TFileState::Waiting;
  std::string Reason;     // why it failed, in the server's words where it gave any
  bool Confirmed = true;  // false for a file of an outside folder the user has not confirmed
};

// The plan for a hand-off with the given upload folder: every listed file in order. With
// OnlyChanged, files that Manifest holds as the same file unchanged are Unchanged, and files of
// the manifest's size whose time or source differ are Checking; every other file is Waiting.
// Files outside the upload folder are not Confirmed.
std::vector<TPlanItem> MakePlan(const THandOff& handOff, const TUploadFolder& uploadFolder,
                                const TManifest& manifest, bool onlyChanged);

// Told the bytes read so far of the content being checked, and of all to check.
using TCheckProgress = std::function<void(long long done, long long total)>;

// Reads every Checking file: Unchanged when its digest is the manifest's, else Waiting with its
// digest. Stops early (the rest stay Checking) when Cancel is set. Progress may be empty.
void CheckChanged(std::vector<TPlanItem>& plan, const TManifest& manifest,
                  const TCheckProgress& progress, const std::atomic<bool>* cancel);

// The bytes that the Checking files hold, for a progress bar.
long long BytesToCheck(const std::vector<TPlanItem>& plan);

// One message for each two listed files that would go up under the same name, ignoring the case
// of a to z (a case-sensitive server keeps both, a case-insensitive one only the later), naming
// both. Nothing may go up while there is one.
std::vector<std::string> NameClashes(const std::vector<TPlanItem>& plan);

// The folders, in the order of the plan, of the files that are not Confirmed and would go up.
std::vector<std::string> UnconfirmedFolders(const std::vector<TPlanItem>& plan);
// Marks Confirmed every file whose folder Allowed accepts.
void ConfirmFolders(std::vector<TPlanItem>& plan,
                    const std::function<bool(const std::string& folder)>& allowed);

// Size and SHA-256 digest of a host file, read in pieces; size -1 when it cannot be read or
// Cancel was set. Told each piece's size.
TManifestEntry ContentOf(const std::string& hostPath,
                         const std::function<void(long long)>& read = {},
                         const std::atomic<bool>* cancel = nullptr);
