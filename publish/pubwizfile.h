#pragma once
// The hand-off file "pubwiz.ini" that the upload program reads: a profile file with the
// sections "FileList" (FileCount, File1 to FileN, HomePage), "UserInfo" (FirstName, MiddleName,
// LastName, City, State, Occupation, Hobbies, Email, Country, CountryCode) and "Browser" (EXE).

#include "platform/core/shortstr.h"
#include "platform/core/strlist.h"

class TIniFile;
class TPro;
struct TUserRecord;

// Writes the hand-off file IniPath for the upload list List, the project's user User and the
// web browser Browser, and sets the project's publishing figures (file count, total size of the
// listed files that can be read, user name). False, with nothing written, when the project has
// no home page. EFCreateError when the file cannot be written, EIntOverflow when the total size
// passes a LongInt.
bool WritePubWizFile(TPro& project, const TStringList& list, const TUserRecord& user,
                     const ShortString& browser, const ShortString& iniPath);

// Writes the sections "UserInfo" and "Browser" into Ini and sets the project's publishing user
// name ('Last Mi First'). False when a write was refused.
bool WriteUserInfo(TIniFile& ini, TPro& project, const TUserRecord& user,
                   const ShortString& browser);
