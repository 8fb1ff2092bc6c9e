#include "app/CommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "app/CommandLineProject.h"
#include "app/Global.h"
#include "app/Usage.h"
#include "check/printreport.h"
#include "check/sitechecks.h"
#include "model/htmpage.h"
#include "model/linkcheck.h"
#include "model/projectfile.h"
#include "model/readahead.h"
#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "platform/core/msgbox.h"
#include "platform/core/places.h"
#include "text/paths.h"
#include "text/relink.h"

namespace {

constexpr const char* kAnswersFileName = "outside-addresses.txt";

// The toolkit's own options, which the window takes: those followed by a value ("-style
// fusion" or "-style=fusion"), then those that stand alone. One or two leading "-".
constexpr std::string_view kToolkitValueOptions[] = {"platform",
                                                     "platformpluginpath",
                                                     "platformtheme",
                                                     "plugin",
                                                     "qwindowgeometry",
                                                     "geometry",
                                                     "qwindowicon",
                                                     "icon",
                                                     "qwindowtitle",
                                                     "title",
                                                     "display",
                                                     "name",
                                                     "session",
                                                     "style",
                                                     "stylesheet",
                                                     "qmljsdebugger",
                                                     "visual",
                                                     "ncols",
                                                     "cmap",
                                                     "inputstyle",
                                                     "im"};
constexpr std::string_view kToolkitFlagOptions[] = {"reverse", "widgetcount", "nograb",
                                                    "dograb",  "sync",        "testability"};

bool IsOneOf(std::string_view name, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The first argument that is neither the toolkit's option nor its value; nothing when every
// one is.
std::optional<std::string_view> UnknownArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.size() < 2 || arg[0] != '-') return arg;
    std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
    const std::size_t eq = name.find('=');
    const bool valued = eq != std::string_view::npos;
    name = name.substr(0, eq);
    if (IsOneOf(name, kToolkitValueOptions)) {
      if (!valued) ++i;  // the value follows
      continue;
    }
    if (valued || !IsOneOf(name, kToolkitFlagOptions)) return arg;
  }
  return std::nullopt;
}

// A page that cannot be read counts as no page; it is named on Out against the project file.
std::unique_ptr<THTMPage> ReadPage(const ShortString& fileName) {
  try {
    auto page = std::make_unique<THTMPage>(fileName);
    if (!page->LoadFailed()) return page;
  } catch (const std::exception&) {
  }
  return nullptr;
}

TSiteCheckOptions SiteCheckOptions(const TCheckOptions& options, std::ostream& err) {
  TSiteCheckOptions site;
  site.markup = options.markup;
  site.outside = options.external;
  site.outsideOptions.fresh = options.fresh;
  site.outsideOptions.keepFile = options.keepFile;
  site.outsideOptions.http.timeout = options.timeout;
  if (options.progress) site.progress = LineProgress(err);
  return site;
}

// The options of --check and its project; false, said on Err, for any other argument or when
// the project is missing or named twice.
bool ParseCheckArgs(int argc, char** argv, TCheckOptions& options, std::string& project,
                    std::ostream& err) {
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--markup") {
      options.markup = TMarkupChoice::ErrorsAndWarnings;
    } else if (arg == "--markup=errors") {
      options.markup = TMarkupChoice::Errors;
    } else if (arg == "--external" || arg == "--external=fresh") {
      options.external = true;
      options.fresh = arg.ends_with("=fresh");
    } else if (arg.starts_with("--timeout=")) {
      const std::string_view n = arg.substr(10);
      double seconds = 0;
      const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), seconds);
      if (ec != std::errc() || end != n.data() + n.size() || !(seconds > 0 && seconds <= 3600)) {
        err << "zendrel: --timeout needs a number of seconds from 0.1 to 3600: " << arg << '\n';
        return false;
      }
      options.timeout = std::chrono::milliseconds(static_cast<long long>(seconds * 1000 + 0.5));
    } else if (arg.starts_with("--") || !project.empty()) {
      err << "zendrel: --check does not take " << arg << '\n';
      return false;
    } else {
      project = arg;
    }
  }
  if (project.empty()) err << "zendrel: --check needs one project file\n";
  return !project.empty();
}

}  // namespace

int CheckProject(const std::string& project, std::ostream& out, std::ostream& err,
                 const TCheckOptions& options) {
  TMessagesTo messages(err);
  const std::optional<TProjectLines> read = ReadProjectLines(project, err);
  if (!read) return 2;
  const ShortString& file = read->file;
  const std::vector<ShortString>& lines = read->lines;
  std::size_t reported = 0;
  std::vector<std::unique_ptr<THTMPage>> pages;
  const TVerdictScope verdicts;  // pages of one site link to the same files
  TReadAhead readAhead(lines, 1);
  // The markup of each page is checked on other threads while the next pages are read.
  std::optional<TMarkupPool> markup;
  if (options.markup != TMarkupChoice::Off) markup.emplace();
  // A page's text is kept only for the checks that read it: the links check needs only where
  // each link stands, its verdict and the page's anchors.
  const bool keepTexts = markup || options.external;
  TLinkCheckCache links;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    readAhead.Before(i);
    if (auto page = ReadPage(lines[i])) {
      if (markup) markup->Add(page->Buffer().View());
      links.OccurrencesOf(*page);
      if (!keepTexts) page->DropText();
      pages.push_back(std::move(page));
    } else {
      out << HostOf(file) << ':' << i + 1 << ": " << lines[i].str() << ": page cannot be read\n";
      ++reported;
    }
  }
  std::vector<const THTMPage*> checked;
  std::vector<std::string_view> texts;
  for (const auto& page : pages) {
    checked.push_back(page.get());
    texts.push_back(page->Buffer().View());
  }
  TSiteChecks extras =
      RunSiteChecks(texts, SiteCheckOptions(options, err), markup ? &*markup : nullptr);
  // Each page's lines are printed as soon as its rows are known; the rows of the stylesheets and
  // of the pages not in the project follow, file by file.
  TReportCounts counts;
  std::vector<TLinkLine> pageLines;
  std::size_t printed = 0;
  const auto printNext = [&] {
    TSiteChecks one;
    one.pages.push_back(std::move(extras.pages[printed]));
    const TReportCounts c =
        PrintSiteReport(out, {HostOf(checked[printed]->FileName())}, {std::move(pageLines)}, one);
    counts.problems += c.problems;
    counts.notes += c.notes;
    pageLines.clear();
    ++printed;
  };
  std::vector<TLinkProblemRow> otherFiles;
  CheckLinks(checked, &links, [&](TLinkProblemRow&& row) {
    if (!row.file.empty()) {
      otherFiles.push_back(std::move(row));
      return;
    }
    while (printed < row.page) printNext();
    pageLines.push_back(
        {row.offset, std::to_string(row.line) + ": " + row.link.str() + ": " + ProblemText(row)});
  });
  while (printed < checked.size()) printNext();
  for (const TLinkProblemRow& row : otherFiles)
    out << HostOf(row.file) << ':' << row.line << ": " << row.link.str() << ": " << ProblemText(row)
        << '\n';
  reported += counts.problems + otherFiles.size();
  if (options.external)
    err << "zendrel: " << Count(extras.addresses, "outside address", "outside addresses") << ", "
        << extras.kept << " answered from the last day's check\n";
  err << "zendrel: " << Count(reported, "problem", "problems");
  if (counts.notes) err << " and " << Count(counts.notes, "note", "notes");
  err << " in " << Count(checked.size(), "page", "pages") << '\n';
  return reported == 0 ? 0 : 1;
}

std::string OutsideAnswersFile() {
  ShortString folder;
  if (Global) {
    folder = Global->WindowsDir;
  } else {
    const std::optional<ShortString> file = ProgramFileDosPath();
    if (!file) return {};
    folder = PlacesOf(*file).FilesDir;
  }
  return HostPathOf((folder + kAnswersFileName).view());
}

namespace {

// The command Arg (argv[1]) with its arguments; nothing when the window should start.
std::optional<int> RunCommand(std::string_view arg, int argc, char** argv, std::ostream& out,
                              std::ostream& err, TPublishCommand publish) {
  if (arg == "--help") {
    out << HelpText(kZendrelUsage);
    return 0;
  }
  if (arg == "--version") {
    out << "Zendrel " << kZendrelVersion << '\n';
    return 0;
  }
  if (arg.starts_with("--markup") || arg.starts_with("--external") ||
      arg.starts_with("--timeout")) {
    err << "zendrel: " << arg << " works with --check\n" << HelpText(kZendrelUsage);
    return 2;
  }
  if (arg == "--publish") {
    if (argc != 3 || std::string_view(argv[2]).starts_with("--")) {
      err << "zendrel: --publish needs one project file\n" << HelpText(kZendrelUsage);
      return 2;
    }
    const std::optional<ShortString> program = ProgramFileDosPath();
    if (!program) {
      err << "zendrel: the program's folder cannot be named as a DOS path\n";
      return 2;
    }
    return publish(argv[2], *program, err);
  }
  if (arg != "--check") {
    const std::optional<std::string_view> unknown = UnknownArgument(argc, argv);
    if (!unknown) return std::nullopt;
    err << "zendrel: unknown argument: " << *unknown << "\n" << HelpText(kZendrelUsage);
    return 2;
  }
  TCheckOptions options;
  std::string project;
  if (!ParseCheckArgs(argc, argv, options, project, err)) {
    err << HelpText(kZendrelUsage);
    return 2;
  }
  if (options.external) options.keepFile = OutsideAnswersFile();
  options.progress = isatty(STDERR_FILENO) == 1;
  return CheckProject(project, out, err, options);
}

}  // namespace

// Whatever the input, a command ends with a status: a failure nothing else caught (no memory,
// say) is said on Err.
std::optional<int> RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err,
                                  TPublishCommand publish) {
  if (argc < 2) return std::nullopt;
  const std::string_view arg = argv[1];
  try {
    return RunCommand(arg, argc, argv, out, err, publish);
  } catch (const std::bad_alloc&) {
    err << "zendrel: " << arg << ": out of memory\n";
  } catch (const std::exception& e) {
    err << "zendrel: " << arg << ": " << e.what() << '\n';
  }
  return 2;
}
