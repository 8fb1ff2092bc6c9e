#pragma once
// The plan of a publishing, made from the site's files before anything is written: the upload
// list handed over (each page, and each stylesheet whose references must change, as its copy in
// the upload folder, every other file where it lies, in upper case) and everything that must
// stop the publishing or that the user should see.

#include <string>
#include <string_view>
#include <vector>

#include "model/sitewalk.h"
#include "platform/core/shortstr.h"
#include "platform/core/strlist.h"
#include "platform/core/types.h"

class THTMPage;
class TPro;

// A stylesheet written flat into the upload folder: its text with its references reduced to
// bare names.
struct TSheetCopy {
  ShortString source;
  ShortString dest;
  std::string text;
};

struct TPublishPlan {
  TStringList collected;  // the collected files in upper case, in order
  // The page of the project behind each collected file; null for any other file.
  std::vector<const THTMPage*> projectPages;
  TStringList upload;              // the upload list, in the same order
  Word pageCount = 0;              // collected pages, written into the upload folder
  std::vector<TSheetCopy> sheets;  // stylesheets written into the upload folder
  // Stops: the name of every entry whose name an earlier entry has (a clash, once per entry);
  // collected files lying in the upload folder; copies in the upload folder that cannot be
  // written as plain files (a symbolic link, a folder or anything else there already).
  std::vector<ShortString> clashes;
  std::vector<ShortString> inUploadDir;
  std::vector<ShortString> unwritable;
  // Files that go up where they lie beside another of their name but for case (CaseTwinsOf).
  std::vector<std::string> caseTwins;
  // For the summary: collected files outside every folder that holds a page of the project,
  // the project's pages that were not collected (no link reaches them), and the files that only
  // pages not in the project reach, which are not published.
  std::vector<ShortString> outside;
  std::vector<ShortString> unreached;
  std::vector<TUnpublished> notPublished;
  // And each reference of a published stylesheet to a file that is not there, as
  // 'SITE.CSS, line 3: ../img/gone.gif'.
  std::vector<ShortString> sheetMissing;
};

// The plan for Site (TPro::CompileSite) with the upload folder UploadDir (ending in "\") and the
// pages of Project.
TPublishPlan PlanPublish(const TSiteFiles& site, const ShortString& uploadDir, const TPro& project);

// Writes every collected page of Plan as its copy in the upload folder UploadDir (made when it is
// missing), with the links reduced to bare names, and every stylesheet copy of Plan, showing the
// progress window. The errors of RelocatePage and of writing a file.
void WriteUploadPages(const TPublishPlan& plan, const ShortString& uploadDir);
