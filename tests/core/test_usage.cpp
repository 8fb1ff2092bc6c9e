// The help text and the manual page written from one table of a program's command line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/usage.h"

namespace {

constexpr TUsageOption kOptions[] = {
    {"-n, --dry-run", "", "Print what would be done."},
    {"--check", "PROJECT",
     "Print every link of the project that is broken, one line each, and a great deal more text "
     "so that this entry runs over more than one line of the help."},
    {"--a-very-long-option-name", "FOLDER", "Short."},
};
constexpr TUsageFile kFiles[] = {{"~/.config/x/x.INI", "The settings."}};
constexpr TUsageExit kExits[] = {{0, "Fine."}, {2, "The command line is wrong."}};
constexpr TUsage kUsage = {
    "prog-x",    "do a thing", "First paragraph\nwith a line end.\n\n.Second -paragraph \\ here.",
    kOptions,    kFiles,       kExits,
    "zendrel(1)"};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(Usage, HelpTextListsEveryRowWrappedToTheScreen) {
  const std::string help = HelpText(kUsage);
  const std::vector<std::string> lines = Lines(help);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Usage: prog-x [OPTION]...");
  EXPECT_EQ(lines[1], "First paragraph with a line end.");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;
  // Every option's text starts in one column; a label that reaches it has its text below.
  EXPECT_NE(help.find("\n  -n, --dry-run    Print what would be done.\n"), std::string::npos);
  EXPECT_NE(help.find("\n  --check PROJECT  Print every link"), std::string::npos);
  int continued = 0;  // --check's two further lines and the long option's text, one column
  for (const std::string& line : lines)
    continued += line.starts_with(std::string(19, ' ')) && line[19] != ' ';
  EXPECT_EQ(continued, 3) << help;
  EXPECT_NE(help.find("\n  --a-very-long-option-name FOLDER\n                   Short.\n"),
            std::string::npos);
  EXPECT_NE(help.find("\nFiles:\n  ~/.config/x/x.INI\n      The settings.\n"), std::string::npos);
  EXPECT_NE(help.find("\nExit status:\n  0  Fine.\n  2  The command line is wrong.\n"),
            std::string::npos);
  EXPECT_EQ(help.find("zendrel(1)"), std::string::npos);  // the manual page's alone
}

TEST(Usage, ManPageHasEveryRowAsRoffReadsIt) {
  const std::string man = ManPage(kUsage, "1.03");
  const std::vector<std::string> lines = Lines(man);
  EXPECT_EQ(lines[0], ".TH PROG\\-X 1 \"\" \"Zendrel 1.03\" \"User Commands\"");
  for (const char* want : {
           ".SH NAME\nprog\\-x \\- do a thing\n",
           ".SH SYNOPSIS\n.B prog\\-x\n",
           ".SH DESCRIPTION\nFirst paragraph with a line end.\n.PP\n"
           "\\&.Second \\-paragraph \\e here.\n",
           ".SH OPTIONS\n.TP\n\\fB\\-n\\fR, \\fB\\-\\-dry\\-run\\fR\nPrint what would be done.\n",
           ".TP\n\\fB\\-\\-check\\fR \\fIPROJECT\\fR\nPrint every link",
           ".SH FILES\n.TP\n.I ~/.config/x/x.INI\nThe settings.\n",
           ".SH \"EXIT STATUS\"\n.TP\n.B 0\nFine.\n.TP\n.B 2\n",
           ".SH \"SEE ALSO\"\n.BR zendrel (1)\n",
       })
    EXPECT_NE(man.find(want), std::string::npos) << want;
  // No text line starts with a control character roff would read as a request.
  for (const std::string& line : lines)
    if (!line.empty() && line[0] == '\'') ADD_FAILURE() << line;
}

TEST(Usage, SectionsWithoutRowsAreLeftOut) {
  const TUsage bare = {"p", "s", "d", {}, {}, {}, ""};
  const std::string man = ManPage(bare, "1");
  for (const char* section : {"OPTIONS", "FILES", "EXIT STATUS", "SEE ALSO"})
    EXPECT_EQ(man.find(section), std::string::npos) << section;
  EXPECT_EQ(HelpText(bare), "Usage: p [OPTION]...\nd\n");
}

}  // namespace
