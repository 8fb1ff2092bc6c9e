#pragma once
// The plan of a publishing, made from the collected files before anything is written: the
// upload list handed over (each page as its copy in the upload folder, every other file where it
// lies, in upper case) and everything that must stop the publishing or that the user should see.

#include <string_view>
#include <vector>

#include "platform/core/shortstr.h"
#include "platform/core/strlist.h"
#include "platform/core/types.h"

class TPro;

struct TUploadPlan {
  TStringList collected;  // the collected files in upper case, in order
  TStringList upload;     // the upload list, in the same order
  Word pageCount = 0;     // collected pages, written into the upload folder
  // Stops: the name of every entry whose name an earlier entry has (a clash, once per entry);
  // collected files lying in the upload folder; copies in the upload folder that cannot be
  // written as plain files (a symbolic link, a folder or anything else there already).
  std::vector<ShortString> clashes;
  std::vector<ShortString> inUploadDir;
  std::vector<ShortString> unwritable;
  // For the summary: collected files outside every folder that holds a page of the project,
  // and the project's pages that were not collected (no link reaches them).
  std::vector<ShortString> outside;
  std::vector<ShortString> unreached;
};

// A file that is published as a page: its name ends in ".HTM" or ".HTML", any case.
bool IsPageFile(std::string_view path);

// The plan for Collected (CompilePages' list) with the upload folder UploadDir (ending in "\")
// and the pages of Project.
TUploadPlan PlanUpload(const TStringList& collected, const ShortString& uploadDir,
                       const TPro& project);

// Writes every collected page of Plan as its copy in the upload folder UploadDir (made when it is
// missing), with the links reduced to bare names, showing the progress window. The errors of
// RelocatePage.
void WriteUploadPages(const TUploadPlan& plan, const ShortString& uploadDir);
