#pragma once
// What the window and the batch run share before an upload starts: the plan for the site with
// its confirmed folders, and whether a password is needed at all.

#include <vector>

#include "platform/core/shortstr.h"
#include "upload/handoff.h"
#include "upload/plan.h"
#include "upload/site.h"

// The plan for the hand-off and Site, with the files settings in Place tell about: the
// manifest of the site (with OnlyChanged), the upload folder, the folders confirmed for it.
std::vector<TPlanItem> PlanForSite(const ShortString& place, const THandOff& handOff,
                                   const TSiteProfile& site);

// Whether logging in to Site needs a password: not for an SFTP key file without a passphrase.
bool NeedsPassword(const TSiteProfile& site);

// Whether the plan sends anything.
bool SendsAnything(const std::vector<TPlanItem>& plan);

// "FOLDER:\n  FILE\n  FILE\n" for each folder of the files not yet confirmed that would go up.
std::string UnconfirmedText(const std::vector<TPlanItem>& plan);
