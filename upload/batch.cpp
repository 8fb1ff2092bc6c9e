/*
 * Carries an upload from the hand-off file to an exit status without asking anyone anything.
 * RunBatch reads the hand-off file and the site, makes the plan, and lets Refusals reject it
 * before files are compared with the manifest or a password is read. The plan is the shared state:
 * the checks mark its items, RunUpload works through it, and TProgressLines looks items up in it
 * by index. A failure before RunUpload returns kExitNoHandOff with the reason on the error stream.
 */
#include "upload/batch.h"

#include <istream>
#include <mutex>
#include <ostream>

#include "upload/cli.h"
#include "upload/passwordstore.h"
#include "upload/places.h"
#include "upload/prepare.h"
#include "upload/uploadrun.h"

namespace {

// One line on standard error a file, as each one ends.
class TProgressLines : public TUploadObserver {
 public:
  TProgressLines(const std::vector<TPlanItem>& plan, std::ostream& err, int total)
      : plan_(plan), err_(err), total_(total) {}
  void FileStarted(std::size_t) override {}
  void FileSent(std::size_t, long long) override {}
  // The lock keeps a line in one piece if several connections report at once. A retry leaves done_
  // alone, since the file has not ended yet.
  void FileRetrying(std::size_t i, int attempt, const std::string& reason) override {
    const std::lock_guard lock(mutex_);
    err_ << "retrying   " << plan_[i].RemoteName << " (" << attempt << "): " << reason << "\n";
  }
  // The count goes up under the same lock that covers the printing, so the numbers come out in
  // order: with a total of 3 the first line reads [1/3], whichever file ends first.
  void FileDone(std::size_t i) override {
    const TPlanItem& item = plan_[i];
    const std::lock_guard lock(mutex_);
    err_ << "[" << ++done_ << "/" << total_ << "] " << StateName(item.State) << " "
         << item.RemoteName;
    if (!item.Reason.empty()) err_ << ": " << item.Reason;
    err_ << "\n";
  }

 private:
  // Held by reference: the plan must outlive this observer and keep its size and order, since
  // files are reported by index.
  const std::vector<TPlanItem>& plan_;
  std::ostream& err_;
  int total_;
  int done_ = 0;
  std::mutex mutex_;
};

// Whether the folder lies in (or is) one of the folders the command line allowed.
bool Allowed(const std::string& folder, const std::vector<std::string>& allowed) {
  for (const std::string& a : allowed)
    if (folder == a || LiesBelow(folder, a)) return true;
  return false;
}

// The refusals that keep anything from going up, for Err; empty when the upload may go on.
std::string Refusals(std::vector<TPlanItem>& plan, const TBatchOptions& options) {
  // Reasons are gathered instead of returned at the first one, so a single run shows clashes, bad
  // --allow-from folders and unconfirmed folders together.
  std::string t;
  for (const std::string& clash : NameClashes(plan)) t += clash + "\n";
  std::vector<std::string> allowed;
  for (const std::string& a : options.AllowFrom) {
    const TUploadFolder f = UploadFolderAt(a);
    if (f.Real.empty() || f.Real[0] != '/')
      t += "The folder " + a + " given with --allow-from is not a full path.\n";
    // A path that is not full is added too, but its message in t already stops the run.
    allowed.push_back(f.Real);
  }
  // Has to come before UnconfirmedText, which would otherwise also list files from the folders
  // just allowed.
  ConfirmFolders(plan, [&](const std::string& folder) { return Allowed(folder, allowed); });
  const std::string unconfirmed = UnconfirmedText(plan);
  if (!unconfirmed.empty())
    t += "These files lie outside the upload folder, in folders not confirmed for this site; "
         "confirm them once in the upload window, or name their folders with --allow-from:\n" +
         unconfirmed;
  return t;
}

// The password (or the key's passphrase) from the first line of In; empty, with the reason on
// Err, when that line is empty or there is none: an empty line is what a script sends for a
// variable that is not set, and a key that needs a passphrase never has an empty one.
std::string PasswordFromInput(const TSiteProfile& site, std::istream& in, std::ostream& err) {
  std::string password;
  std::getline(in, password);
  // getline drops only the line feed, so a line ending in CR LF leaves a CR behind: "secret\r"
  // becomes "secret".
  if (password.ends_with('\r')) password.pop_back();
  if (password.empty()) {
    err << (site.Protocol == TProtocol::Sftp && !site.KeyFile.empty()
                ? "No passphrase for the SSH key " + site.KeyFile
                : "No password for " + site.User + " at " + ServerOf(site.Address))
        << " came on standard input, whose first line is empty or missing: give it on the first "
           "line, or leave out --password-stdin to use the one kept in the keyring. Nothing was "
           "uploaded.\n";
  }
  return password;
}

}  // namespace

int RunBatch(const ShortString& place, const TBatchOptions& options, TPasswordStore& store,
             std::istream& in, std::ostream& out, std::ostream& err) {
  THandOff handOff;
  try {
    handOff = ReadHandOff(HandOffFileIn(place));
  } catch (const EHandOffError& e) {
    err << e.what() << "\n";
    return kExitNoHandOff;
  }
  const TSiteProfile site = LoadSite(SettingsFileIn(place));
  if (!IsComplete(site)) {
    err << "No site is set up yet: start zendrel-upload once with its window and choose Site...\n";
    return kExitNoHandOff;
  }
  if (!ProtocolAvailable(site.Protocol)) {
    err << "This host's transfer library cannot speak " << ProtocolName(site.Protocol) << ".\n";
    return kExitNoHandOff;
  }
  std::vector<TPlanItem> plan = PlanForSite(place, handOff, site);
  // Stands before the change check and the password, so a refused run neither reads through the
  // files nor takes a line from standard input.
  if (const std::string refused = Refusals(plan, options); !refused.empty()) {
    err << refused << "Nothing was uploaded.\n";
    return kExitNoHandOff;
  }
  const ShortString manifestPath = ManifestFileIn(place, SiteKey(site));
  TManifest manifest = TManifest::Load(manifestPath);
  if (const long long bytes = BytesToCheck(plan); bytes > 0)
    err << "Checking " << bytes << " bytes for changes...\n";
  // Has to run before the total is counted below: a file found unchanged is no longer Waiting.
  CheckChanged(plan, manifest, {}, nullptr);
  TTransferSetup setup{site, "", KnownHostsIn(place), {}};
  bool fromKeyring = false;
  // When there is nothing to send no password is looked for, so such a run succeeds even with none
  // in the keyring.
  if (SendsAnything(plan) && NeedsPassword(site)) {
    if (options.PasswordStdin) {
      setup.Password = PasswordFromInput(site, in, err);
      if (setup.Password.empty()) return kExitNoHandOff;
    } else if (auto kept = store.Read(SiteKey(site))) {
      setup.Password = std::move(*kept);
      fromKeyring = true;
    } else {
      err << "No password for " << site.User << " at " << ServerOf(site.Address)
          << " is kept in the keyring: tick Remember in the Site dialog of the upload window, "
             "or give it with --password-stdin. Nothing was uploaded.\n";
      return kExitNoHandOff;
    }
  }
  int total = 0;
  // Counted before the run starts, while the files to send are still Waiting: a plan of 5 with 2
  // unchanged gives a total of 3.
  for (const TPlanItem& item : plan)
    if (item.State == TFileState::Waiting && item.Confirmed) ++total;
  TProgressLines progress(plan, err, total);
  TRunOptions run;
  run.StopOnFailure = site.StopOnFailure;
  run.Connections = site.Connections;
  const TSummary s = RunUpload(plan, setup, manifest, manifestPath, run, &progress, nullptr);
  std::fill(setup.Password.begin(), setup.Password.end(), '\0');
  out << SummaryText(s, plan) << "\n";
  // Only a password from the keyring gets this advice; one from standard input was supplied by the
  // caller for this run.
  if (s.StopCause == TCause::Login && fromKeyring)
    err << "The password kept in the keyring was refused: type it again in the upload window's "
           "Site dialog, or give it with --password-stdin.\n";
  if (s.StopCause == TCause::HostKey)
    err << "An unknown host key is accepted only in the upload window: upload there once.\n";
  return s.AllDone() ? kExitOk : kExitSomeFailed;
}
