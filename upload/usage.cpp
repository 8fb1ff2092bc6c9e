/*
 * Holds the upload program's command line help as constant tables of options, files and exit
 * codes, gathered with the introductory texts into kUploadUsage. Nothing here reads the command
 * line. An option with an empty second field takes no argument, as all but --allow-from do.
 */
#include "upload/usage.h"

namespace {

// One row an option: its names, its argument and what it does.
constexpr TUsageOption kOptions[] = {
    {"-n, --dry-run", "", "Print what would be uploaded, then exit; nothing is sent."},
    {"--batch", "",
     "Upload without a window, as Upload in the window does: progress on standard error, the "
     "summary on standard output."},
    {"--password-stdin", "",
     "With --batch: read the password (or the SSH key's passphrase) from the first line of "
     "standard input instead of the keyring. An empty first line, or no input, is no password: "
     "nothing is tried."},
    {"--allow-from", "DIR",
     "With --batch: files from DIR or a folder below it may go up, although their folder was not "
     "confirmed in the window for this site. May be given more than once."},
    {"-h, --help", "", "Print this help, then exit."},
};

// The order of the rows matters: the first speaks of "the files below", so the hand-off file must
// stay on top. A * in a path stands for the part that differs from site to site.
constexpr TUsageFile kFiles[] = {
    {"~/.config/zendrel/pubwiz.ini",
     "The hand-off file that Zendrel's Publish writes ($XDG_CONFIG_HOME/zendrel when that is "
     "set). A program run from its build folder reads it, and keeps the files below, beside the "
     "program file instead."},
    {"~/.config/zendrel/zendrel-upload.INI",
     "The site: protocol, server, user, remote folder and the certificate or key file. "
     "Passwords are kept only in the desktop's keyring."},
    {"~/.config/zendrel/zendrel-upload.known_hosts", "The SSH host keys the user chose to trust."},
    {"~/.config/zendrel/zendrel-upload-*.manifest",
     "What was last uploaded to each site, for uploading only the files that changed."},
    {"~/.config/zendrel/zendrel-upload-*.folders",
     "The folders outside the upload folder that the user confirmed for each site."},
};

// Codes 1 and 2 tell a partial upload from one that never began: nine of ten files sent gives 1, a
// missing password gives 2.
constexpr TUsageExit kExits[] = {
    {0, "Every file went up, or none needed to."},
    {1, "Some files did not go up."},
    {2,
     "Nothing was tried: the hand-off file could not be read or lists nothing, names clash, a "
     "folder is not confirmed, no site or password is set, or the command line is wrong."},
};

}  // namespace

// The values are matched to TUsage's fields by position, so their order must follow its
// declaration. The extern declaration in the header makes this const object visible to other
// sources, while the tables stay private here.
const TUsage kUploadUsage = {
    "zendrel-upload",
    "upload the files that Zendrel published",
    "Uploads the files that Zendrel's Publish listed in the hand-off file pubwiz.ini to the "
    "site set up in the upload window (FTP, FTP with TLS, SFTP or WebDAV over HTTPS), each "
    "under its file name, into the site's remote folder. Publish starts it without arguments.",
    kOptions,
    kFiles,
    kExits,
    "zendrel(1)",
};
