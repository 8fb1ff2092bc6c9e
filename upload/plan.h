#pragma once
// The upload plan: each listed file with its remote name, size, digest and what is to be done
// with it.

#include <string>
#include <vector>

#include "platform/core/shortstr.h"
#include "upload/handoff.h"
#include "upload/manifest.h"

enum class TFileState {
  Waiting,    // to be uploaded
  Unchanged,  // the manifest holds it as it is: not uploaded again
  Missing,    // listed, but no file is there
  Uploading,
  Uploaded,
  Failed,
  Skipped,  // not tried: the run was cancelled or stopped before it
};

const char* StateName(TFileState s);

struct TPlanItem {
  ShortString Listed;      // the hand-off file's entry, a DOS path
  std::string HostPath;    // where the file lies on this host
  std::string RemoteName;  // its name part, as written
  TManifestEntry Content;  // size and digest; size -1 when missing
  TFileState State = TFileState::Waiting;
  std::string Reason;  // why it failed, in the server's words where it gave any
};

// The plan for a hand-off: every listed file in order, its content read for the digest. With
// OnlyChanged, files that Manifest holds as they are now are marked Unchanged.
std::vector<TPlanItem> MakePlan(const THandOff& handOff, const TManifest& manifest,
                                bool onlyChanged);

// Size and SHA-256 digest of a host file; size -1 when it cannot be read.
TManifestEntry ContentOf(const std::string& hostPath);
