#pragma once
// A program's command line as its users read it: one table per program (options, files, exit
// statuses), from which "--help" prints its text and the build writes the manual page, so the
// two always say the same. Adding an option is one row of its program's table.

#include <span>
#include <string>
#include <string_view>

struct TUsageOption {
  std::string_view names;  // "-n, --dry-run"
  std::string_view arg;    // what follows it, "PROJECT"; empty for none
  std::string_view text;   // what it does, one sentence or more
};

struct TUsageFile {
  std::string_view path;  // as the user finds it, "~/.config/zendrel/zendrel.INI"
  std::string_view text;
};

struct TUsageExit {
  int status;
  std::string_view text;
};

struct TUsage {
  std::string_view program;      // "zendrel"
  std::string_view summary;      // a short line: the manual page's NAME
  std::string_view description;  // paragraphs, separated by "\n\n"
  std::span<const TUsageOption> options;
  std::span<const TUsageFile> files;
  std::span<const TUsageExit> exits;
  std::string_view seeAlso;  // "zendrel-upload(1)"; the manual page only
};

// The "--help" text: usage line, description, options, files and exit statuses, wrapped to
// 79 columns.
std::string HelpText(const TUsage& usage);

// The manual page (roff, man macros) of section 1, with Version in its title line.
std::string ManPage(const TUsage& usage, std::string_view version);
