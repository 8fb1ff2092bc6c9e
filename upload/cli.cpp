#include "upload/cli.h"

#include <ostream>

#include "upload/handoff.h"
#include "upload/places.h"
#include "upload/plan.h"
#include "upload/prepare.h"
#include "upload/site.h"

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine c;
  auto wrong = [&](const std::string& what) {
    if (c.Error.empty()) c.Error = what;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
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
  if (c.Batch && c.DryRun) wrong("--batch and --dry-run do not go together");
  if (!c.Batch && (c.PasswordStdin || !c.AllowFrom.empty()))
    wrong("--password-stdin and --allow-from go with --batch");
  return c;
}

std::string UsageText() {
  return "Usage: zendrel-upload [--dry-run | --batch [--password-stdin] [--allow-from FOLDER]...]\n"
         "       zendrel-upload --help\n"
         "\n"
         "Uploads the files that Zendrel's Publish listed in the hand-off file pubwiz.ini\n"
         "to the site set up in the upload window, each under its file name, into the\n"
         "site's remote folder. Publish starts it without arguments.\n"
         "\n"
         "  -n, --dry-run          print what would be uploaded, then exit; nothing is sent\n"
         "      --batch            upload without a window, as Upload in the window does:\n"
         "                         progress on standard error, the summary on standard output\n"
         "      --password-stdin   with --batch: read the password (or the SSH key's\n"
         "                         passphrase) from the first line of standard input instead\n"
         "                         of the keyring\n"
         "      --allow-from DIR   with --batch: files from DIR or a folder below it may go\n"
         "                         up, although their folder was not confirmed in the window\n"
         "                         for this site (repeatable)\n"
         "  -h, --help             print this text, then exit\n"
         "\n"
         "pubwiz.ini and the settings lie beside the program file, or in\n"
         "~/.config/zendrel/ when the program's folder cannot be written.\n"
         "Exit status: 0 all went up, 1 some files did not, 2 nothing was tried: the hand-off\n"
         "file could not be read or lists nothing, names clash, a folder is not confirmed,\n"
         "no site or password is set, or a wrong option.\n";
}

int DryRun(const ShortString& place, std::ostream& out, std::ostream& err) {
  THandOff h;
  try {
    h = ReadHandOff(place + kHandOffName);
  } catch (const EHandOffError& e) {
    err << e.what() << "\n";
    return kExitNoHandOff;
  }
  const TSiteProfile site = LoadSite(SettingsFileIn(place));
  const bool known = IsComplete(site);
  std::vector<TPlanItem> plan = PlanForSite(place, h, site);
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
