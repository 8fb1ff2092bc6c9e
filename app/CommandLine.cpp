#include "app/CommandLine.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "model/htmpage.h"
#include "model/linkcheck.h"
#include "model/projectfile.h"
#include "model/readahead.h"
#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "platform/core/msgbox.h"
#include "text/relink.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: zendrel [--check PROJECT]\n"
    "Looks after a small web site kept on the local disk; without arguments it opens its "
    "window.\n"
    "\n"
    "  --check PROJECT  print every link of the project's pages that is broken or will break\n"
    "                   when published, one line each as FILE:LINE: LINK: reason, and exit:\n"
    "                   0 when none is found, 1 when some are, 2 when the project cannot be "
    "read.\n"
    "                   PROJECT is a host path or a DOS path (Z:\\home\\ann\\site.zpj).\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n";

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

// A message box's text as one line of the error stream.
std::string OneLine(std::string text) {
  for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p))
    text.replace(p, 2, ": ");
  return text;
}

// Messages of the page loading go to Err while the check runs.
class TMessagesTo {
 public:
  explicit TMessagesTo(std::ostream& err) {
    SetMessageHook([&err](TMsgKind, TMsgButtons, const std::string& text) {
      err << "zendrel: " << OneLine(text) << '\n';
      return TMsgResult::Ok;
    });
  }
  ~TMessagesTo() { SetMessageHook(nullptr); }
  TMessagesTo(const TMessagesTo&) = delete;
  TMessagesTo& operator=(const TMessagesTo&) = delete;
};

bool IsDosPath(std::string_view path) {
  return path.size() >= 3 &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
         path[1] == ':' && path[2] == '\\';
}

std::optional<ShortString> ProjectDosPath(const std::string& project) {
  if (IsDosPath(project)) return ShortString(project);
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(project, ec);
  if (ec) return std::nullopt;
  return DosPathOf(absolute.string());
}

std::string HostOf(const ShortString& dosPath) {
  const std::string host = HostPathOf(dosPath.view());
  return host.empty() ? dosPath.str() : host;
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

}  // namespace

int CheckProject(const std::string& project, std::ostream& out, std::ostream& err) {
  TMessagesTo messages(err);
  const std::optional<ShortString> file = ProjectDosPath(project);
  std::vector<ShortString> lines;
  try {
    if (!file) throw EInOutError("no DOS path");
    lines = SplitLines(ReadWholeFile(file->view()));
  } catch (const EZenError&) {
    err << "zendrel: could not open project: " << project << '\n';
    return 2;
  }
  if (lines.empty() || !ParseUserLine(lines[0].view())) {
    err << "zendrel: invalid project file: " << project << '\n';
    return 2;
  }
  std::size_t reported = 0;
  std::vector<std::unique_ptr<THTMPage>> pages;
  const TVerdictScope verdicts;  // pages of one site link to the same files
  TReadAhead readAhead(lines, 1);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    readAhead.Before(i);
    if (auto page = ReadPage(lines[i])) {
      pages.push_back(std::move(page));
    } else {
      out << HostOf(*file) << ':' << i + 1 << ": " << lines[i].str() << ": page cannot be read\n";
      ++reported;
    }
  }
  std::vector<const THTMPage*> checked;
  for (const auto& page : pages) checked.push_back(page.get());
  std::vector<std::string> hostNames;
  for (const THTMPage* page : checked) hostNames.push_back(HostOf(page->FileName()));
  for (const TLinkProblemRow& row : CheckLinks(checked)) {
    out << hostNames[row.page] << ':' << row.line << ": " << row.link.str() << ": "
        << ProblemText(row) << '\n';
    ++reported;
  }
  err << "zendrel: " << reported << (reported == 1 ? " problem" : " problems") << " in "
      << checked.size() << (checked.size() == 1 ? " page" : " pages") << '\n';
  return reported == 0 ? 0 : 1;
}

std::optional<int> RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc < 2) return std::nullopt;
  const std::string_view arg = argv[1];
  if (arg == "--help") {
    out << kUsage;
    return 0;
  }
  if (arg == "--version") {
    out << "Zendrel " << kZendrelVersion << '\n';
    return 0;
  }
  if (arg != "--check") {
    const std::optional<std::string_view> unknown = UnknownArgument(argc, argv);
    if (!unknown) return std::nullopt;
    err << "zendrel: unknown argument: " << *unknown << "\n" << kUsage;
    return 2;
  }
  if (argc != 3) {
    err << "zendrel: --check needs one project file\n" << kUsage;
    return 2;
  }
  return CheckProject(argv[2], out, err);
}
