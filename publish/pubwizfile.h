#pragma once
// Publishing's hand-off to the upload program: the upload list, the project's user and the web
// browser, written into the hand-off file "pubwiz.ini" through its layout (upload/handoff.h);
// and the figures of what is handed over, which the project keeps for the summary.

#include "platform/core/shortstr.h"
#include "platform/core/strlist.h"
#include "platform/core/types.h"
#include "upload/handoff.h"

class TPro;
struct TUserRecord;

// What the summary shows of a hand-off: the number of files, the total size of those that can
// be read (a missing file adds nothing) and the user's name, 'Last Mi First'.
struct TPublishFigures {
  Word fileCount = 0;
  LongInt totalBytes = 0;
  ShortString userName;
};

// The figures of the upload list List for User. EIntOverflow when the files pass a Word or
// their total size a LongInt.
TPublishFigures PublishFiguresOf(const TStringList& list, const TUserRecord& user);

// The "UserInfo" of User: its fields, with the country split into the name before its "[" (the
// blank included; none without a bracket) and the three characters after it (the first three
// without a bracket).
THandOffUser UserInfoOf(const TUserRecord& user);

// Writes the hand-off file IniPath for the upload list List (its first entry's name the home
// page), the project's user User and the web browser Browser; then the project keeps the
// figures of this publishing (file count, total size, user name). False, with nothing written,
// when the project has no home page. EIntOverflow (before anything is written) when the figures
// overflow, EFCreateError when the file cannot be written; the project keeps its figures then.
bool WritePubWizFile(TPro& project, const TStringList& list, const TUserRecord& user,
                     const ShortString& browser, const ShortString& iniPath);
