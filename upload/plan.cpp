#include "upload/plan.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <unordered_map>
#include <vector>

#include "platform/core/dospath.h"

const char* StateName(TFileState s) {
  switch (s) {
    case TFileState::Waiting:
      return "waiting";
    case TFileState::Checking:
      return "checking";
    case TFileState::Unchanged:
      return "unchanged";
    case TFileState::Missing:
      return "missing";
    case TFileState::Refused:
      return "refused";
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

TManifestEntry ContentOf(const std::string& hostPath, const std::function<void(long long)>& read,
                         const std::atomic<bool>* cancel) {
  TManifestEntry e{-1, {}, -1, {}};
  const int fd = hostPath.empty() ? -1 : open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return e;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  std::vector<char> buf(1 << 20);
  long long size = 0;
  for (;;) {
    if (cancel && cancel->load()) size = -1;
    const ssize_t n = size < 0 ? -1 : ::read(fd, buf.data(), buf.size());
    if (n <= 0) {
      if (n < 0) size = -1;
      break;
    }
    hash.addData(QByteArrayView(buf.data(), n));
    size += n;
    if (read) read(n);
  }
  close(fd);
  if (size < 0) return e;
  e.Size = size;
  e.Digest = hash.result().toHex().toStdString();
  return e;
}

std::vector<TPlanItem> MakePlan(const THandOff& handOff, const TUploadFolder& uploadFolder,
                                const TManifest& manifest, bool onlyChanged) {
  std::vector<TPlanItem> plan;
  plan.reserve(handOff.Files.size());
  for (const ShortString& listed : handOff.Files) {
    TPlanItem item;
    item.Listed = listed;
    item.RemoteName = ExtractFileName(listed).str();
    item.HostPath = HostPathOf(listed);
    item.Source = ExamineSource(item.HostPath, listed.str(), uploadFolder);
    item.Content = {item.Source.Size, {}, item.Source.MTime, item.Source.Real};
    item.Confirmed = item.Source.Kind == TSource::Ok && item.Source.InUploadFolder;
    if (item.Source.Kind != TSource::Ok) {
      item.State = item.Source.Kind == TSource::Missing ? TFileState::Missing : TFileState::Refused;
      item.Reason = item.Source.Reason;
    } else if (onlyChanged && manifest.SameFile(item.RemoteName, item.Content)) {
      item.State = TFileState::Unchanged;
      item.Content.Digest = manifest.Find(item.RemoteName)->Digest;
    } else if (onlyChanged && manifest.Find(item.RemoteName) &&
               manifest.Find(item.RemoteName)->Size == item.Content.Size) {
      item.State = TFileState::Checking;
    }
    plan.push_back(std::move(item));
  }
  return plan;
}

long long BytesToCheck(const std::vector<TPlanItem>& plan) {
  long long total = 0;
  for (const TPlanItem& item : plan)
    if (item.State == TFileState::Checking) total += item.Content.Size;
  return total;
}

void CheckChanged(std::vector<TPlanItem>& plan, const TManifest& manifest,
                  const TCheckProgress& progress, const std::atomic<bool>* cancel) {
  const long long total = BytesToCheck(plan);
  long long done = 0;
  for (TPlanItem& item : plan) {
    if (item.State != TFileState::Checking) continue;
    const TManifestEntry read = ContentOf(
        item.Source.Real,
        [&](long long n) {
          done += n;
          if (progress) progress(done, total);
        },
        cancel);
    if (cancel && cancel->load()) return;
    if (read.Size != item.Content.Size) {
      item.State = TFileState::Waiting;  // it changed under the check: it goes up, read anew
      continue;
    }
    item.Content.Digest = read.Digest;
    item.State = manifest.Matches(item.RemoteName, item.Content) ? TFileState::Unchanged
                                                                 : TFileState::Waiting;
  }
}

std::vector<std::string> NameClashes(const std::vector<TPlanItem>& plan) {
  std::vector<std::string> clashes;
  std::unordered_map<std::string, std::size_t> first;  // upper-case name -> index
  for (std::size_t i = 0; i < plan.size(); ++i) {
    std::string upper = plan[i].RemoteName;
    for (char& c : upper) c = UpCaseChar(c);
    const auto [at, added] = first.emplace(std::move(upper), i);
    if (!added)
      clashes.push_back("Two listed files would go up as " + plan[i].RemoteName + ": " +
                        plan[at->second].Listed.str() + " and " + plan[i].Listed.str() + ".");
  }
  return clashes;
}

namespace {

bool WouldGoUp(const TPlanItem& item) {
  return item.State == TFileState::Waiting || item.State == TFileState::Checking;
}

}  // namespace

std::vector<std::string> UnconfirmedFolders(const std::vector<TPlanItem>& plan) {
  std::vector<std::string> folders;
  for (const TPlanItem& item : plan)
    if (!item.Confirmed && WouldGoUp(item) &&
        std::find(folders.begin(), folders.end(), item.Source.Folder) == folders.end())
      folders.push_back(item.Source.Folder);
  return folders;
}

void ConfirmFolders(std::vector<TPlanItem>& plan,
                    const std::function<bool(const std::string& folder)>& allowed) {
  for (TPlanItem& item : plan)
    if (!item.Confirmed && item.Source.Kind == TSource::Ok && allowed(item.Source.Folder))
      item.Confirmed = true;
}
