#include "upload/cli.h"

#include <ostream>

#include "upload/handoff.h"
#include "upload/places.h"
#include "upload/plan.h"
#include "upload/site.h"
#include "upload/usage.h"

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine c;
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h")
      c.Help = true;
    else if (a == "--dry-run" || a == "-n")
      c.DryRun = true;
    else if (c.Error.empty())
      c.Error = "Unknown option: " + a;
  }
  return c;
}

std::string UsageText() {
  return HelpText(kUploadUsage);
}

int DryRun(const ShortString& place, std::ostream& out, std::ostream& err) {
  THandOff h;
  try {
    h = ReadHandOff(HandOffFileIn(place));
  } catch (const EHandOffError& e) {
    err << e.what() << "\n";
    return kExitNoHandOff;
  }
  const TSiteProfile site = LoadSite(SettingsFileIn(place));
  const bool known = IsComplete(site);
  const TManifest manifest =
      known ? TManifest::Load(ManifestFileIn(place, SiteKey(site))) : TManifest();
  const std::vector<TPlanItem> plan = MakePlan(h, manifest, known && site.OnlyChanged);
  if (known)
    out << "Site: " << FolderUrl(site) << " (" << ProtocolName(site.Protocol) << ", user "
        << site.User << ")\n";
  else
    out << "No site is set up yet: start zendrel-upload without --dry-run to set one up.\n";
  int upload = 0, unchanged = 0, missing = 0;
  long long bytes = 0;
  for (const TPlanItem& item : plan) {
    if (item.State == TFileState::Waiting) {
      ++upload;
      bytes += item.Content.Size;
      out << "upload     " << item.RemoteName << "  " << item.Content.Size << " bytes  from "
          << item.Listed.str() << "\n";
    } else if (item.State == TFileState::Unchanged) {
      ++unchanged;
      out << "unchanged  " << item.RemoteName << "\n";
    } else {
      ++missing;
      out << "missing    " << item.RemoteName << "  " << item.Reason << "\n";
    }
  }
  out << plan.size() << " files: " << upload << " to upload (" << bytes << " bytes), " << unchanged
      << " unchanged, " << missing << " missing.\n";
  return missing ? kExitSomeFailed : kExitOk;
}
