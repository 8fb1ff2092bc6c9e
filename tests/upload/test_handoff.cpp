// The hand-off file as publishing writes it, the plan made from it, the manifest, and the
// remote addresses made from a site profile.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "tests/upload/sitefixture.h"
#include "upload/failure.h"
#include "upload/handoff.h"
#include "upload/keyfile.h"
#include "upload/manifest.h"
#include "upload/plan.h"
#include "upload/site.h"

namespace {

// The fixture numbers its files in the order they were written, so Files[0] and Files[2] are the
// first and third files its constructor wrote. Its text has no City key and no Browser section,
// and both must read back as empty strings, not as an error.
TEST(HandOff, ReadsTheFileListAndTheUser) {
  TPublishedSite site;
  const THandOff h = site.HandOff();
  ASSERT_EQ(h.Files.size(), 3u);
  EXPECT_EQ(h.Files[0], "D:\\UPL\\INDEX.HTM");
  EXPECT_EQ(h.Files[2], "D:\\WEB\\PICS\\LOGO.GIF");
  EXPECT_EQ(h.HomePage, "INDEX.HTM");
  EXPECT_EQ(h.User.FirstName, "Ann");
  EXPECT_EQ(h.User.LastName, "Smith");
  EXPECT_EQ(h.User.City, "");
  EXPECT_EQ(h.Browser, "");
}

// What publishing writes is what the upload program reads: every field, in a file that held an
// older, longer hand-off whose other sections keep their places.
TEST(HandOff, WhatIsWrittenReadsBackTheSame) {
  TTestDrive d;
  // The old list is one file longer than the new one, so a writer that only replaced keys would
  // leave File3 behind. The layout check below would then find it between File2 and HomePage.
  d.Write("PUBWIZ.INI",
          "[Browser]\r\nEXE=old\r\n\r\n[FileList]\r\nFileCount=3\r\nFile1=D:\\OLD1\r\n"
          "File2=D:\\OLD2\r\nFile3=D:\\OLD3\r\n");
  // The values carry characters an INI reader could take for syntax: a semicolon, an equals sign,
  // a hash, a percent sign and brackets, besides blanks and a byte above 127. The escape in the
  // city ends before the r, which is no hex digit, so it stands for the single byte 0xFC.
  const THandOff written{.Files = {"D:\\UPL\\INDEX.HTM", "D:\\WEB\\PICS\\A B;C.GIF"},
                         .HomePage = "INDEX.HTM",
                         .User = {.FirstName = "Ann",
                                  .MiddleName = "J",
                                  .LastName = "O'Neil = Smith",
                                  .City = "Z\xfcrich",
                                  .State = "ZH",
                                  .Occupation = "Baker",
                                  .Hobbies = "100% #1 [really]",
                                  .Email = "ann@example.org",
                                  .Country = "SWITZERLAND",
                                  .CountryCode = "CHE"},
                         .Browser = "Z:\\usr\\bin\\browser"};
  ASSERT_TRUE(WriteHandOff("D:\\PUBWIZ.INI", written));
  const THandOff read = ReadHandOff("D:\\PUBWIZ.INI");
  EXPECT_EQ(read.Files, written.Files);
  EXPECT_EQ(read.HomePage, written.HomePage);
  EXPECT_EQ(read.Browser, written.Browser);
  // Puts the user's fields in one vector so that a single comparison covers them. A field added to
  // THandOffUser must be added here too, or its loss on the way through the file goes unnoticed.
  const auto fields = [](const THandOffUser& u) {
    return std::vector<ShortString>{u.FirstName, u.MiddleName, u.LastName, u.City,
                                    u.State,     u.Occupation, u.Hobbies,  u.Email,
                                    u.Country,   u.CountryCode};
  };
  EXPECT_EQ(fields(read.User), fields(written.User));
  // The layout itself: "Browser" kept in its place, "FileList" written afresh after it.
  const std::string layout =
      "[Browser]\r\nEXE=Z:\\usr\\bin\\browser\r\n\r\n[FileList]\r\nFileCount=2\r\n"
      "File1=D:\\UPL\\INDEX.HTM\r\nFile2=D:\\WEB\\PICS\\A B;C.GIF\r\nHomePage=INDEX.HTM\r\n\r\n"
      "[UserInfo]\r\nFirstName=Ann\r\n";
  // Only the beginning is pinned, up to the first user field. The fields after it are covered by
  // the comparison of what was read back.
  EXPECT_TRUE(d.Read("PUBWIZ.INI").starts_with(layout)) << d.Read("PUBWIZ.INI");
}

TEST(HandOff, FilesThatCannotBeReadOrListNothingAreRefused) {
  struct TCase {
    const char* text;  // nullptr: no file at all
    const char* says;
  };
  // A list counts as empty in several ways: a count of 0 although File1 is there, a count that is
  // no number, a File1 without a value, and the right keys under the wrong section.
  const TCase cases[] = {
      {nullptr, "does not exist"},
      {"", "lists no files"},
      {"[FileList]\r\nFileCount=0\r\nFile1=D:\\A.HTM\r\n", "lists no files"},
      {"[FileList]\r\nFileCount=two\r\nFile1=D:\\A.HTM\r\n", "lists no files"},
      {"[FileList]\r\nFileCount=2\r\nFile1=\r\n", "lists no files"},
      {"[UserInfo]\r\nFileCount=1\r\nFile1=D:\\A.HTM\r\n", "lists no files"},
  };
  for (const TCase& c : cases) {
    // Each case gets a drive of its own, so the case without a file can't find one left by another
    // case, whatever their order.
    TTestDrive d;
    if (c.text) d.Write("PUBWIZ.INI", c.text);
    try {
      ReadHandOff("D:\\PUBWIZ.INI");
      // Reached only if ReadHandOff returns. An exception of another type is not caught here and
      // fails the test through the framework.
      ADD_FAILURE() << "read: " << (c.text ? c.text : "(no file)");
    } catch (const EHandOffError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(HandOff, UnreadableFileIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TTestDrive d;
  d.Write("PUBWIZ.INI", "[FileList]\r\nFileCount=1\r\nFile1=D:\\A.HTM\r\n");
  // The file exists but its mode grants nobody access, so the refusal must come from failing to
  // open it, unlike the case of a file that is not there.
  chmod(d.Host("PUBWIZ.INI").c_str(), 0);
  EXPECT_THROW(ReadHandOff("D:\\PUBWIZ.INI"), EHandOffError);
}

// Hand-off files that try to send what is not the site's: each entry is shown by where it really
// lies, and only a regular file of a real file system may go up; one outside the upload folder
// waits for the user's confirmation of its folder.
TEST(Plan, HostileEntriesAreRefusedOrWaitForConfirmation) {
  TPublishedSite site;
  namespace fs = std::filesystem;
  site.Write("UPL\\REAL.HTM", "real");
  fs::create_symlink("/etc/shadow", site.d.Host("UPL/EVIL.HTM"));
  // The target of this link lies inside the upload folder, unlike that of the link above. The plan
  // must tell the two apart by where they lead, not refuse links as such.
  fs::create_symlink(site.d.Host("UPL/REAL.HTM"), site.d.Host("UPL/LINK.HTM"));
  fs::create_directories(site.d.Host("UPL/SUB"));
  // Opening a pipe for reading blocks until somebody writes to it. Nobody does here, so a plan
  // that simply opened each entry would hang instead of failing.
  ASSERT_EQ(mkfifo(site.d.Host("UPL/PIPE.HTM").c_str(), 0600), 0);
  // Drive Z: is the host's root, so the host path with its slashes turned round is a DOS path to
  // the same folder. It is needed for the entry that climbs out of the folder with dots.
  std::string upl = "Z:" + site.d.Host("UPL").string();
  for (char& c : upl)
    if (c == '/') c = '\\';
  struct TCase {
    std::string listed;
    TFileState state;
    bool confirmed;
    const char* real;  // the path shown, or the reason's words
  };
  // Waiting alone does not let a file go up: entries outside the upload folder are also
  // unconfirmed, while LINK.HTM resolves to REAL.HTM inside it and is confirmed at once. In the
  // climbing entry, surplus steps up stay at the root, so it ends at /etc/passwd as long as the
  // folder is no deeper than the steps given.
  const TCase cases[] = {
      {"Z:\\etc\\passwd", TFileState::Waiting, false, "/etc/passwd"},
      {upl + "\\..\\..\\..\\..\\..\\..\\..\\..\\etc\\passwd", TFileState::Waiting, false,
       "/etc/passwd"},
      {"D:\\UPL\\EVIL.HTM", TFileState::Refused, false, "link that leads out of the upload folder"},
      {"D:\\UPL\\LINK.HTM", TFileState::Waiting, true, "UPL/REAL.HTM"},
      {"Z:\\proc\\self\\environ", TFileState::Refused, false, "a file of the system"},
      {"D:\\UPL\\SUB", TFileState::Refused, false, "is a folder"},
      {"D:\\UPL\\PIPE.HTM", TFileState::Refused, false, "not a regular file"},
      {"Z:\\dev\\null", TFileState::Refused, false, "not a regular file"},
      {"D:\\UPL\\GONE.HTM", TFileState::Missing, false, "is not there"},
  };
  THandOff h;
  for (const TCase& c : cases) h.Files.push_back(c.listed);
  const auto plan = MakePlan(h, site.Upl(), TManifest(), true);
  // The loop below pairs plan and cases by index, so the plan must keep one item for each listed
  // entry, refused and missing ones included, in the listed order.
  ASSERT_EQ(plan.size(), std::size(cases));
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const TCase& c = cases[i];
    EXPECT_EQ(plan[i].State, c.state) << c.listed << ": " << plan[i].Reason;
    EXPECT_EQ(plan[i].Confirmed, c.confirmed) << c.listed;
    // A waiting item shows its resolved path in Source.Real; for the other states the explanation
    // is in Reason.
    const std::string& shown =
        c.state == TFileState::Waiting ? plan[i].Source.Real : plan[i].Reason;
    EXPECT_NE(shown.find(c.real), std::string::npos) << c.listed << ": " << shown;
  }
  // Two entries lead to /etc/passwd, yet their folder is asked about once. Refused and missing
  // entries add no folder, and neither does the link that stays inside.
  EXPECT_EQ(UnconfirmedFolders(plan), std::vector<std::string>{"/etc"});
}

TEST(HandOff, CountsThatCannotBeBelievedAreRefusedAndTheListIsReadOnlyAsFarAsItGoes) {
  struct TCase {
    const char* count;
    const char* keys;
    std::size_t files;  // 0: refused
  };
  // The limit lies between 65535, which is accepted, and 65536, which is refused. Numbers missing
  // from the list are skipped: File1 and File65535 alone give 2 files. With a count of 3, the
  // lower-case file3 with blanks round its equals sign is read, while File4 lies past the count
  // and is ignored.
  const TCase cases[] = {
      {"2147483647", "File1=D:\\A.HTM\r\nFile2=D:\\B.HTM\r\n", 0},
      {"99999999999999999999999", "File1=D:\\A.HTM\r\n", 0},
      {"65536", "File1=D:\\A.HTM\r\n", 0},
      {"65535", "File1=D:\\A.HTM\r\nFile65535=D:\\Z.HTM\r\n", 2},
      {"3", "File1=D:\\A.HTM\r\nFile2=D:\\B.HTM\r\nfile3 = D:\\C.HTM\r\nFile4=D:\\D.HTM\r\n", 3},
  };
  for (const TCase& c : cases) {
    TTestDrive d;
    d.Write("PUBWIZ.INI", std::string("[FileList]\r\nFileCount=") + c.count + "\r\n" + c.keys);
    // The clock starts after the file is written, so the limit of half a second is spent on
    // reading. A reader that looked up a key for every number up to 2147483647 would overrun it.
    const auto start = std::chrono::steady_clock::now();
    try {
      const THandOff h = ReadHandOff("D:\\PUBWIZ.INI");
      EXPECT_EQ(h.Files.size(), c.files) << c.count;
    } catch (const EHandOffError& e) {
      // A refusal is right only for cases marked 0, so one that strikes an acceptable count fails
      // here.
      EXPECT_EQ(c.files, 0u) << c.count << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("more than publishing ever lists"), std::string::npos)
          << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500)) << c.count;
  }
}

TEST(Plan, NamesThatClashIgnoringCaseAreNamedBoth) {
  TPublishedSite site;
  // The fixture compares whole relative paths with their case, so this becomes a fourth file and
  // does not replace UPL\INDEX.HTM. The two meet only in the name they would have on the server.
  site.Write("OTHER\\index.htm", "another home page");
  const auto plan = site.Plan();
  const std::vector<std::string> clashes = NameClashes(plan);
  ASSERT_EQ(clashes.size(), 1u);
  EXPECT_NE(clashes[0].find("D:\\UPL\\INDEX.HTM and D:\\OTHER\\index.htm"), std::string::npos)
      << clashes[0];
}

TEST(Plan, MissingFilesAreMarkedAndTheRestKeepTheirOrder) {
  TPublishedSite site;
  // Written straight to the drive, and read with ReadHandOff below, because the fixture's own
  // HandOff would overwrite it with the list of its three files.
  site.d.Write("PUBWIZ.INI",
               "[FileList]\r\nFileCount=3\r\nFile1=D:\\UPL\\INDEX.HTM\r\n"
               "File2=D:\\GONE\\PIC.GIF\r\nFile3=d:\\web\\pics\\logo.gif\r\n");
  const auto plan = MakePlan(ReadHandOff("D:\\PUBWIZ.INI"), site.Upl(), TManifest(), true);
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[0].State, TFileState::Waiting);
  EXPECT_EQ(plan[1].State, TFileState::Missing);
  EXPECT_NE(plan[1].Reason.find("D:\\GONE\\PIC.GIF"), std::string::npos);
  // The name as written; the file is found whatever the case of its path.
  EXPECT_EQ(plan[2].RemoteName, "logo.gif");
  // The fixture's picture is 6 bytes of header and twice 256 bytes, 518 in all. Getting that size
  // shows that the lower-case path led to the real file.
  EXPECT_EQ(plan[2].Content.Size, static_cast<long long>(site.Bytes("LOGO.GIF").size()));
}

TEST(Plan, OnlyFilesWhoseContentChangedGoUpAgain) {
  TPublishedSite site;
  TManifest m;
  // The plan is complete before the loop's first step, so filling the manifest it was compared
  // with does not disturb it. Each entry gets the digest of the file's present content, as if all
  // three had just been uploaded.
  for (TPlanItem& item : site.Plan(m)) {
    item.Content.Digest = ContentOf(item.Source.Real).Digest;
    m.Set(item.RemoteName, item.Content);
  }
  m.Save("D:\\M.MANIFEST");
  // Same size, other bytes: only the digest tells it.
  site.Write("UPL\\INDEX.HTM", "<HTML><BODY><IMG SRC=\"LOGO.GIF\">\r\n</BODY></HTML>\r\r");
  // Comparing with the loaded manifest, not the one in memory, also shows that size, digest, time
  // and source survive being saved.
  const TManifest back = TManifest::Load("D:\\M.MANIFEST");
  EXPECT_EQ(back.Count(), 3u);
  // Rewriting INDEX.HTM did not list it twice, so the plan still has INDEX.HTM, MY PAGE.HTM and
  // LOGO.GIF at 0, 1 and 2. MakePlan leaves the doubtful file as Checking; CheckChanged below
  // reads it and settles the state.
  auto plan = MakePlan(site.HandOff(), site.Upl(), back, true);
  EXPECT_EQ(plan[0].State, TFileState::Checking) << "same size, new time: its content is read";
  EXPECT_EQ(plan[1].State, TFileState::Unchanged) << "same size, time and file: not read again";
  EXPECT_EQ(plan[2].State, TFileState::Unchanged);
  CheckChanged(plan, back, {}, nullptr);
  EXPECT_EQ(plan[0].State, TFileState::Waiting);
  plan = MakePlan(site.HandOff(), site.Upl(), back, false);
  EXPECT_EQ(plan[1].State, TFileState::Waiting) << "every file goes up when the user asks";
}

TEST(Manifest, DamagedLinesAreLeftOutAndTheirFilesGoUpAgain) {
  TTestDrive d;
  // The older form without time and source: read, but every file is read again once.
  d.Write("M.MANIFEST", "12 abc INDEX.HTM\nx abc BAD.HTM\n13 onlytwo\n\n7 def MY PAGE.HTM\n");
  TManifest m = TManifest::Load("D:\\M.MANIFEST");
  // Two of the lines count: the size x is no number, the next line has no name, and the blank line
  // holds nothing. The name is the rest of the line, so MY PAGE.HTM keeps its blank.
  EXPECT_EQ(m.Count(), 2u);
  // Matches goes by size and digest, so the differing time and source do no harm. SameFile needs a
  // known time and source: an entry without them is not the same file even when the other side
  // lacks them too.
  EXPECT_TRUE(m.Matches("MY PAGE.HTM", {7, "def", 5, "/x"}));
  EXPECT_FALSE(m.SameFile("MY PAGE.HTM", {7, "", -1, ""}));
  EXPECT_FALSE(m.Matches("INDEX.HTM", {12, "abd", -1, ""}));
  EXPECT_EQ(TManifest::Load("D:\\NONE.MANIFEST").Count(), 0u);
  // The time has nineteen digits and must come back exactly. Kept as a double, which holds whole
  // numbers exactly only up to 2^53, about 9 times 10^15, it would be rounded and SameFile below
  // would fail.
  m.Set("A B.HTM", {3, "fed", 1700000000123456789, "/srv/a b.htm"});
  m.Save("D:\\M.MANIFEST");
  d.Write("M.MANIFEST", d.Read("M.MANIFEST") + "1\t2\tonly four\tfields\n");
  const TManifest back = TManifest::Load("D:\\M.MANIFEST");
  // The two older entries and the new one remain; the appended line with four fields is dropped
  // without spoiling the others.
  EXPECT_EQ(back.Count(), 3u);
  EXPECT_TRUE(back.SameFile("A B.HTM", {3, "", 1700000000123456789, "/srv/a b.htm"}));
  // Size and time agree, but the source differs: a file of the same name from another place must
  // be read again.
  EXPECT_FALSE(back.SameFile("A B.HTM", {3, "", 1700000000123456789, "/srv/other.htm"}));
}

TEST(Site, AddressesOfTheRemoteFolder) {
  struct TCase {
    TProtocol protocol;
    const char* address;
    const char* folder;
    const char* url;
  };
  // Only host and port are taken from an address; a scheme, user, path or blanks round it are
  // dropped. A folder is relative to the login folder unless it starts with a slash, which FTP
  // needs written as %2F and SFTP marks by leaving out the tilde. Blanks and hashes are escaped,
  // since a bare hash would begin a fragment, and the result ends in one slash.
  const TCase cases[] = {
      {TProtocol::Ftp, "example.org", "", "ftp://example.org/"},
      {TProtocol::Ftp, "ftp://ann@example.org:2121/x", "www/my site/",
       "ftp://example.org:2121/www/my%20site/"},
      {TProtocol::Ftps, "example.org", "/var/www", "ftp://example.org/%2Fvar/www/"},
      {TProtocol::Sftp, " example.org:2222 ", "site", "sftp://example.org:2222/~/site/"},
      {TProtocol::Sftp, "example.org", "/srv/a#b", "sftp://example.org/srv/a%23b/"},
      {TProtocol::WebDav, "https://dav.example.org/", "/dav/site",
       "https://dav.example.org/dav/site/"},
  };
  for (const TCase& c : cases) {
    TSiteProfile s;
    s.Protocol = c.protocol;
    s.Address = c.address;
    s.Folder = c.folder;
    EXPECT_EQ(FolderUrl(s), c.url) << c.address << " " << c.folder;
  }
}

TEST(Site, ProfileIsKeptWithoutThePassword) {
  TTestDrive d;
  TSiteProfile s;
  s.Protocol = TProtocol::WebDav;
  s.Address = "dav.example.org";
  s.User = "ann";
  s.Folder = "/site";
  // The two switches get opposite values, so keys mixed up in saving or loading would show.
  s.OnlyChanged = false;
  s.StopOnFailure = true;
  ASSERT_TRUE(SaveSite("D:\\UP.INI", s));
  const TSiteProfile back = LoadSite("D:\\UP.INI");
  EXPECT_EQ(back.Protocol, TProtocol::WebDav);
  EXPECT_EQ(back.Address, s.Address);
  EXPECT_EQ(back.User, "ann");
  EXPECT_EQ(back.Folder, "/site");
  EXPECT_FALSE(back.OnlyChanged);
  EXPECT_TRUE(back.StopOnFailure);
  // A missing file gives a profile that is not complete; LoadSite does not throw for it.
  EXPECT_FALSE(IsComplete(LoadSite("D:\\NONE.INI")));
}

}  // namespace

namespace {

// Keys as ssh-keygen writes them: only one with a passphrase needs a question.
TEST(KeyFile, OnlyAKeyWithAPassphraseNeedsOne) {
  TTestDrive d;
  struct TCase {
    const char* name;
    std::vector<std::string> extra;  // ssh-keygen options
    bool needs;
  };
  // The third key is in the older PEM form, which marks encryption differently from OpenSSH's own
  // form, so both ways of telling are tried. It is an RSA key because ssh-keygen writes ed25519
  // keys only in its own form.
  const TCase cases[] = {
      {"plain", {"-N", ""}, false},
      {"locked", {"-N", "a passphrase"}, true},
      {"pem", {"-N", "a passphrase", "-m", "PEM", "-t", "rsa", "-b", "1024"}, true},
  };
  for (const TCase& c : cases) {
    const std::string path = d.Host(c.name).string();
    std::vector<std::string> argv{"ssh-keygen", "-q", "-f", path};
    argv.insert(argv.end(), c.extra.begin(), c.extra.end());
    if (std::find(c.extra.begin(), c.extra.end(), "-t") == c.extra.end())
      argv.insert(argv.end(), {"-t", "ed25519"});
    std::string cmd;
    // The quotes keep an empty passphrase as an argument of its own. Without them the shell would
    // drop it, and -N would take the following -t as the passphrase. A single quote inside an
    // argument would break the command.
    for (const std::string& a : argv) cmd += "'" + a + "' ";
    ASSERT_EQ(std::system((cmd + ">/dev/null 2>&1").c_str()), 0) << cmd;
    EXPECT_EQ(KeyNeedsPassphrase(path), c.needs) << c.name;
  }
  EXPECT_FALSE(KeyNeedsPassphrase(d.Host("none").string())) << "no file: the login tells";
}

}  // namespace

namespace {

// A full disk is told the same way whatever the protocol says it with; the servers the tests
// start cannot be filled, so the replies are given here as the transfer library hands them on.
TEST(Failure, FullDiskIsToldPlainlyOnEveryProtocol) {
  struct TCase {
    TProtocol protocol;
    int code;  // CURLcode
    long response;
    const char* line;
  };
  // The sign of a full disk sits elsewhere each time: FTP has it in the reply code, SFTP only in
  // the library's error code, and WebDAV in the HTTP status of a transfer the library itself
  // counts as successful.
  const TCase cases[] = {
      {TProtocol::Ftp, CURLE_UPLOAD_FAILED, 452, "452 Disk full"},
      {TProtocol::Ftps, CURLE_UPLOAD_FAILED, 552, "552 Quota exceeded"},
      {TProtocol::Sftp, CURLE_REMOTE_DISK_FULL, 0, ""},
      {TProtocol::WebDav, CURLE_OK, 507, "HTTP/1.1 507 Insufficient Storage"},
  };
  for (const TCase& c : cases) {
    TSiteProfile site;
    site.Protocol = c.protocol;
    site.Address = "example.org";
    const TTransferResult r = Describe({c.code, c.response, "Disk full", c.line, true}, site);
    EXPECT_EQ(r.Kind, TTransferResult::Fatal) << c.line;
    EXPECT_EQ(r.Cause, TCause::DiskFull) << c.line;
    EXPECT_TRUE(r.Reason.starts_with("The server has no room for the")) << r.Reason;
    // Cuts the nine characters of "HTTP/1.1 " so that "507 Insufficient Storage" is left, as the
    // reason quotes it. SFTP has no reply line, so there the library's own text is expected as the
    // details.
    const std::string words = std::string(c.line).substr(c.protocol == TProtocol::WebDav ? 9 : 0);
    EXPECT_NE(r.Reason.find(words.empty() ? "Details: Disk full." : "The server said: " + words),
              std::string::npos)
        << r.Reason;
  }
}

}  // namespace
