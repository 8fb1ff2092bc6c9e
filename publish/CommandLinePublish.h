#pragma once
// `zendrel --publish PROJECT`: the window's Publish without a window.

#include <iosfwd>
#include <string>

class ShortString;

// Publishes the project Project (a host path or a DOS path) as the window's Publish does, with
// the settings, upload folder and hand-off file of the program file ProgramFile (a DOS path):
// the same checks, the question about pages linked from the site but not in the project answered
// No (they are published as they are, what only they link to is not), the upload program not
// started. The summary, each stop and each warning go to Err. 0 when the site was published, 1
// when it was published with warnings, 2 when it was refused or failed.
int PublishProject(const std::string& project, const ShortString& programFile, std::ostream& err);
