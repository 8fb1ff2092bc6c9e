/*
 * Builds the upload plan for one site and answers questions about plans and profiles. PlanForSite
 * joins the hand-off with the manifest and the confirmed folders stored under the site's key; the
 * other functions only read what they are given.
 */
#include "upload/prepare.h"

#include "upload/confirmed.h"
#include "upload/keyfile.h"
#include "upload/places.h"

std::vector<TPlanItem> PlanForSite(const ShortString& place, const THandOff& handOff,
                                   const TSiteProfile& site) {
  // Without a server and a user there is no usable key: the plan is then made from an empty
  // manifest, with OnlyChanged off, and no stored folder confirmations are applied.
  const bool known = IsComplete(site);
  const TManifest manifest =
      known ? TManifest::Load(ManifestFileIn(place, SiteKey(site))) : TManifest();
  std::vector<TPlanItem> plan =
      MakePlan(handOff, UploadFolderAt(UploadFolderIn(place)), manifest, known && site.OnlyChanged);
  if (known) {
    const TConfirmedFolders confirmed =
        TConfirmedFolders::Load(ConfirmedFoldersFileIn(place, SiteKey(site)));
    ConfirmFolders(plan, [&](const std::string& folder) { return confirmed.Holds(folder); });
  }
  return plan;
}

bool NeedsPassword(const TSiteProfile& site) {
  // The order matters: the key file is examined only for SFTP with a file named.
  return site.Protocol != TProtocol::Sftp || site.KeyFile.empty() ||
         KeyNeedsPassphrase(site.KeyFile);
}

bool SendsAnything(const std::vector<TPlanItem>& plan) {
  for (const TPlanItem& item : plan)
    if (item.State == TFileState::Waiting || item.State == TFileState::Checking) return true;
  return false;
}

std::string UnconfirmedText(const std::vector<TPlanItem>& plan) {
  std::string t;
  for (const std::string& folder : UnconfirmedFolders(plan)) {
    t += folder + ":\n";
    for (const TPlanItem& item : plan)
      if (!item.Confirmed && item.Source.Folder == folder &&
          (item.State == TFileState::Waiting || item.State == TFileState::Checking))
        t += "  " + item.Source.Real + "\n";
  }
  return t;
}
