#include "app/Usage.h"

#ifndef ZENDREL_FULL_DATADIR
#error "ZENDREL_FULL_DATADIR: the installed program's shared data folder"
#endif

namespace {

// One row an option: its names, its argument and what it does.
constexpr TUsageOption kOptions[] = {
    {"--check", "PROJECT",
     "Print every link of the project's pages that is broken or will break when published, one "
     "line each as FILE:LINE: LINK: reason, then exit. PROJECT is a host path or a DOS path "
     "(Z:\\home\\ann\\site.zpj)."},
    {"--markup", "",
     "With --check: also the errors and warnings of each page's markup, after its links, one "
     "line each as FILE:LINE:COL: error: message (or warning: message)."},
    {"--markup=errors", "",
     "With --check: the errors of each page's markup, without the warnings."},
    {"--external", "",
     "With --check: also ask every http: and https: address of the pages whether it answers; a "
     "dead one is a link line, a moved one a note (FILE:LINE: LINK: note: ...) that does not "
     "count as a problem. The answers are kept for a day in the folder of the settings file."},
    {"--external=fresh", "",
     "With --check: the same as --external, asking about every address again."},
    {"--timeout=SECONDS", "", "With --external: how long each outside address has to answer (10)."},
    {"--publish", "PROJECT",
     "Publish the project as Project > Publish does, without a window: the same checks, the "
     "pages written into the upload folder with flat links and the hand-off file for "
     "zendrel-upload, with the settings the window uses. Pages linked from the site but not in "
     "the project are published as they are, without what only they link to, as the answer No "
     "to the window's question does, and listed; the upload program is not started. The summary "
     "goes to standard error."},
    {"--help", "", "Print this help, then exit."},
    {"--version", "", "Print the version, then exit."},
};

constexpr TUsageFile kFiles[] = {
    {"~/.config/zendrel/zendrel.INI",
     "The settings: the outside programs, the four users and the last project "
     "($XDG_CONFIG_HOME/zendrel when that is set). A program run from its build folder keeps "
     "this file, the upload folder and the hand-off file beside the program file instead."},
    {"~/.config/zendrel/upl/",
     "The upload folder: Project > Publish writes the site's pages into it with flat links."},
    {"~/.config/zendrel/pubwiz.ini",
     "The hand-off file: the files to upload, the user's details and the web browser, for the "
     "upload program."},
    {"~/.config/zendrel/outside-addresses.txt",
     "The answers of outside addresses that --check --external and the link report got, kept "
     "for a day."},
    {ZENDREL_FULL_DATADIR "/ZENDREL.HLP", "The help file."},
};

constexpr TUsageExit kExits[] = {
    {0, "The window was closed, --check found no problem, or --publish published the site."},
    {1,
     "--check found problems, --publish published the site with warnings, or the program's "
     "folder cannot be named as a DOS path."},
    {2,
     "--check could not read the project file, or was given none; --publish refused or "
     "failed to publish the site."},
};

}  // namespace

const TUsage kZendrelUsage = {
    "zendrel",
    "look after a small web site kept on the local disk",
    "Zendrel looks after a small personal web site kept on the local disk: a project of HTML "
    "pages, edited as text with a tag toolbar and small dialogs, with every link of the current "
    "page shown with a picture of its state, tested in the web browser, handed to outside "
    "editors, and published by gathering the site's files into an upload folder and handing "
    "them to the upload program, zendrel-upload.\n\n"
    "Without options it opens its window. The options work without a display.",
    kOptions,
    kFiles,
    kExits,
    "zendrel-upload(1)",
};
