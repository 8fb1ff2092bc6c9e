#pragma once
// The program's command line, decided before any window is made: "--check PROJECT" prints the
// link report of a project, "--help" and "--version" say what they say; nothing of it needs a
// display.

#include <iosfwd>
#include <optional>
#include <string>

inline constexpr const char* kZendrelVersion = "1.03";

// The exit status when the command line asks for one of these commands; nothing when the
// program should start its window (no arguments, or only the toolkit's own). Any other argument
// prints the usage on Err and gives 2.
std::optional<int> RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

// Prints one line "FILE:LINE: LINK: reason" on Out for each problem of the links of the project
// Project (a host path, or a DOS path such as "D:\WEB\SITE.ZPJ"), FILE the page's host path,
// and a summary line on Err. 0 when nothing is reported, 1 when something is, 2 when the
// project file cannot be read.
int CheckProject(const std::string& project, std::ostream& out, std::ostream& err);
