/*
 * Turns the arguments into a TCommandLine and carries out the dry run, which prints the plan and
 * sends nothing. ParseCommandLine reports trouble through Error and leaves acting on it to the
 * caller. DryRun takes the same first steps as RunBatch, from hand-off file to change check, but
 * goes on without a complete site.
 */
#include "upload/cli.h"

#include <ostream>

#include "upload/handoff.h"
#include "upload/places.h"
#include "upload/plan.h"
#include "upload/prepare.h"
#include "upload/site.h"
#include "upload/usage.h"

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine c;
  // Keeps the first complaint only; parsing goes on after it.
  auto wrong = [&](const std::string& what) {
    if (c.Error.empty()) c.Error = what;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A bare --allow-from takes the next argument, whatever it looks like, and is an error only at
    // the end of the line. The joined form cuts off the 13 characters of "--allow-from=", so
    // "--allow-from=/srv/www" gives "/srv/www".
    if (a == "--help" || a == "-h")
      c.Help = true;
    else if (a == "--dry-run" || a == "-n")
      c.DryRun = true;
    else if (a == "--batch")
      c.Batch = true;
    else if (a == "--password-stdin")
      c.PasswordStdin = true;
    else if (a == "--allow-from" && i + 1 < args.size())
      c.AllowFrom.push_back(args[++i]);
    else if (a.starts_with("--allow-from="))
      c.AllowFrom.push_back(a.substr(13));
    else if (a == "--allow-from")
      wrong("--allow-from needs a folder");
    else
      wrong("Unknown option: " + a);
  }
  // Checked after the loop so that the order of options does not matter: --password-stdin may
  // stand before --batch.
  if (c.Batch && c.DryRun) wrong("--batch and --dry-run do not go together");
  if (!c.Batch && (c.PasswordStdin || !c.AllowFrom.empty()))
    wrong("--password-stdin and --allow-from go with --batch");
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
  std::vector<TPlanItem> plan = PlanForSite(place, h, site);
  // Without a complete site there is no record to load, so an empty manifest stands in.
  CheckChanged(plan, known ? TManifest::Load(ManifestFileIn(place, SiteKey(site))) : TManifest(),
               {}, nullptr);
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
          << item.Source.Real << (item.Confirmed ? "" : "  (folder not confirmed)") << "\n";
    } else if (item.State == TFileState::Unchanged) {
      ++unchanged;
      out << "unchanged  " << item.RemoteName << "\n";
    } else {
      // Any other state counts as missing, Refused included: 3 waiting, 1 unchanged and 1 refused
      // end as "5 files", "1 missing" and kExitSomeFailed.
      ++missing;
      out << (item.State == TFileState::Refused ? "refused    " : "missing    ") << item.RemoteName
          << "  " << item.Reason << "\n";
    }
  }
  for (const std::string& clash : NameClashes(plan)) out << "clash      " << clash << "\n";
  out << plan.size() << " files: " << upload << " to upload (" << bytes << " bytes), " << unchanged
      << " unchanged, " << missing << " missing.\n";
  return missing ? kExitSomeFailed : kExitOk;
}
