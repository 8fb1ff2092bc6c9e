#include "upload/plan.h"

#include <QCryptographicHash>
#include <QFile>

#include "platform/core/dospath.h"

const char* StateName(TFileState s) {
  switch (s) {
    case TFileState::Waiting:
      return "waiting";
    case TFileState::Unchanged:
      return "unchanged";
    case TFileState::Missing:
      return "missing";
    case TFileState::Uploading:
      return "uploading";
    case TFileState::Uploaded:
      return "uploaded";
    case TFileState::Failed:
      return "failed";
    case TFileState::Skipped:
      return "not uploaded";
  }
  return "";
}

TManifestEntry ContentOf(const std::string& hostPath) {
  TManifestEntry e{-1, {}};
  QFile f(QFile::decodeName(hostPath.c_str()));
  if (hostPath.empty() || !f.open(QIODevice::ReadOnly)) return e;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&f)) return e;
  e.Size = f.size();
  e.Digest = hash.result().toHex().toStdString();
  return e;
}

std::vector<TPlanItem> MakePlan(const THandOff& handOff, const TManifest& manifest,
                                bool onlyChanged) {
  std::vector<TPlanItem> plan;
  plan.reserve(handOff.Files.size());
  for (const ShortString& listed : handOff.Files) {
    TPlanItem item;
    item.Listed = listed;
    item.RemoteName = ExtractFileName(listed).str();
    item.HostPath = HostPathOf(listed);
    const bool there = FileExists(listed);
    item.Content = there ? ContentOf(item.HostPath) : TManifestEntry{-1, {}};
    if (item.Content.Size < 0) {
      item.State = TFileState::Missing;
      item.Reason = "The file " + listed.str() + (there ? " cannot be read." : " is not there.");
    } else if (onlyChanged && manifest.Matches(item.RemoteName, item.Content)) {
      item.State = TFileState::Unchanged;
    }
    plan.push_back(std::move(item));
  }
  return plan;
}
