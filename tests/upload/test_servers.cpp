// Uploads to real servers on 127.0.0.1: pure-ftpd (plain and TLS), OpenSSH's sftp server and
// nginx with WebDAV, each started by the test with its own folder, user and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "tests/upload/servers.h"
#include "tests/upload/sitefixture.h"
#include "upload/knownhosts.h"
#include "upload/uploadrun.h"

namespace {

using namespace testservers;

// Runs whole uploads against FTP, FTPS, SFTP and WebDAV servers and compares the summary, the plan
// and the server's folder with what should have happened. The Servers fixture repeats its tests
// for each kind: Upload makes a fresh plan from the files and the manifest as they are, and
// RunUpload carries it out. A TRecorder watches the run and can stop the server, change a file or
// cancel at a chosen moment. The tests after the fixture use UploadOnce or RunUpload directly,
// with setups of their own, for certificates, host keys, folders and logins. Tests that start a
// server skip without root.
enum class TKind { Ftp, Ftps, Sftp, Dav };

std::unique_ptr<TServer> StartServer(TKind k) {
  switch (k) {
    case TKind::Ftp:
      return std::make_unique<TFtpServer>(false);
    case TKind::Ftps:
      return std::make_unique<TFtpServer>(true);
    case TKind::Sftp:
      return std::make_unique<TSftpServer>();
    case TKind::Dav:
      return std::make_unique<TDavServer>();
  }
  // The switch handles all four kinds; this gives the function a value to return for a number
  // outside the enumeration.
  return nullptr;
}

// Records what the run tells (from its several connections at once), and can act once a given
// file is done or has begun to go up.
class TRecorder : public TUploadObserver {
 public:
  // Counts the files under way; the highest count seen tells whether transfers really overlapped.
  // The lock is needed because several connections report at once.
  void FileStarted(std::size_t) override {
    const std::lock_guard lock(mutex);
    maxAtOnce = std::max(maxAtOnce, ++atOnce);
  }
  void FileSent(std::size_t i, long long n) override {
    const std::lock_guard lock(mutex);
    maxSent = std::max(maxSent, n);
    // The exchange empties the function before calling it, so it runs once however many reports
    // follow. It runs with the mutex held: an action that called back into this recorder on the
    // same thread would lock up. Waiting for n above 0 makes sure that part of the file has gone
    // up.
    if (during && i == duringFile && n > 0) std::exchange(during, nullptr)();
  }
  void FileRetrying(std::size_t i, int attempt, const std::string&) override {
    const std::lock_guard lock(mutex);
    retries.emplace_back(i, attempt);
  }
  void FileDone(std::size_t i) override {
    const std::lock_guard lock(mutex);
    --atOnce;
    // The server is stopped inside the callback, so with one connection it is gone before the next
    // file is begun.
    if (server && i == stopAfter) server->Stop();
  }
  std::mutex mutex;
  int atOnce = 0, maxAtOnce = 0;
  std::vector<std::pair<std::size_t, int>> retries;
  long long maxSent = 0;
  // Not owned. Left null, no server is stopped; the two indexes start at SIZE_MAX, which matches
  // no file.
  TServer* server = nullptr;
  std::size_t stopAfter = SIZE_MAX;
  std::size_t duringFile = SIZE_MAX;
  std::function<void()> during;  // run once, when DuringFile has begun to go up
};

// One server, one site and one manifest for each test. The manifest lives as long as the fixture,
// so a second Upload in the same test knows what the first one sent.
class Servers : public ::testing::TestWithParam<TKind> {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the tests may use the server without
    // asking whether it is there.
    if (!IsRoot()) GTEST_SKIP() << "the test servers need root for their users and folders";
    server = StartServer(GetParam());
    site = server->Site();
    knownHosts = (site_.d.Root() / "known_hosts").string();
  }
  // One upload of the site as it is now, remembering what went up in the manifest.
  TSummary Upload(TRecorder* rec = nullptr, std::string password = "",
                  const std::atomic<bool>* cancel = nullptr) {
    // An empty password stands for the right one, so a test that wants a refusal has to pass some
    // other text.
    if (password.empty()) password = server->Password();
    // The plan is a member so that a test can look at the state and reason of a single file after
    // the run. Its first three items are INDEX.HTM, MY PAGE.HTM and LOGO.GIF, which is why the
    // tests speak of plan[1] for the second page.
    plan = site_.Plan(manifest);
    const TTransferSetup setup{site, password, knownHosts,
                               [](const std::string&, const std::string&) { return true; }};
    // The run takes this choice from its options, so a change a test made in the site has to be
    // carried over before each run.
    options.StopOnFailure = site.StopOnFailure;
    return RunUpload(plan, setup, manifest, "D:\\SITE.MANIFEST", options, rec, cancel);
  }
  // No temporary file is left in the remote folder.
  void ExpectNoTemporaryFile() {
    // A folder that was never made holds nothing to check, and iterating over it would throw.
    if (!fs::exists(server->Remote())) return;
    for (const auto& e : fs::directory_iterator(server->Remote()))
      EXPECT_FALSE(e.path().filename().string().starts_with(".upload-")) << e.path();
  }
  void ExpectRemoteIsSite() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(server->Remote()))
      names.push_back(e.path().filename().string());
    std::vector<std::string> want = site_.RemoteNames();
    // A directory is listed in no set order, so both lists are sorted before they are compared.
    std::sort(names.begin(), names.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(names, want) << "no temporary name may be left behind";
    for (const std::string& n : want)
      EXPECT_EQ(ReadText(server->Remote() / n), site_.Bytes(n)) << n;
  }

  TPublishedSite site_;
  std::unique_ptr<TServer> server;
  TSiteProfile site;
  std::string knownHosts;
  TManifest manifest;
  std::vector<TPlanItem> plan;
  // The 2 agrees with the two retries that the test of a vanished server expects, and the 4 is the
  // number of connections at once. The pause of 50 ms keeps the retries quick. Tests that need the
  // files in a fixed order set Connections to 1.
  TRunOptions options{2, std::chrono::milliseconds(50), false, 4};
};

TEST_P(Servers, SiteGoesUpAndOnlyChangesGoUpAgain) {
  // Enough files that the four connections work at once.
  for (int i = 0; i < 24; ++i)
    site_.Write("UPL\\P" + std::to_string(i) + ".HTM",
                std::string(static_cast<std::size_t>(40000 + i), static_cast<char>('a' + i % 26)));
  TRecorder rec;
  TSummary s = Upload(&rec);
  // The 24 pages made here and the three that the site starts with.
  EXPECT_EQ(s.Uploaded, 27) << SummaryText(s, plan);
  EXPECT_TRUE(s.AllDone());
  EXPECT_TRUE(s.LoggedIn);
  EXPECT_GT(rec.maxAtOnce, 1) << "several transfers at once";
  // The length of the longest page, 40000 + 23. It shows that FileSent reports the bytes of one
  // file so far, not a sum over the files.
  EXPECT_EQ(rec.maxSent, 40023);
  ExpectRemoteIsSite();

  // The manifest is read back from its file, as the next run of the program would: nothing is
  // read again, nothing sent.
  manifest = TManifest::Load("D:\\SITE.MANIFEST");
  plan = MakePlan(site_.HandOff(), site_.Upl(), manifest, true);
  // Zero means that size and time were enough to recognise every file, so no content has to be
  // read to compare it.
  EXPECT_EQ(BytesToCheck(plan), 0);
  s = Upload();
  EXPECT_EQ(s.Uploaded, 0);
  EXPECT_EQ(s.Unchanged, 27);

  // Rewrites a page that is already on the server: 1 goes up and 27 - 1 = 26 stay, and the remote
  // folder must still hold 27 names.
  site_.Write("UPL\\MY PAGE.HTM", "<HTML>the second page, changed</HTML>\n");
  s = Upload();
  EXPECT_EQ(s.Uploaded, 1);
  EXPECT_EQ(s.Unchanged, 26);
  EXPECT_EQ(plan[1].State, TFileState::Uploaded);
  ExpectRemoteIsSite();  // the old page was replaced, not kept beside the new one
}

TEST_P(Servers, ServerThatGoesAwayStopsTheRunWithOneMessage) {
  // With one connection the outcome is fixed: file 0 goes up, the server stops, file 1 fails and
  // file 2 is skipped.
  options.Connections = 1;
  TRecorder rec;
  rec.server = server.get();
  rec.stopAfter = 0;
  const TSummary s = Upload(&rec);
  EXPECT_EQ(s.Uploaded, 1);
  EXPECT_EQ(s.Failed, 1) << "the file that found the server gone";
  EXPECT_EQ(s.Skipped, 1) << "the rest are not tried, each for seconds";
  // Each pair is a file's index and the number of the retry. File 1 is retried twice before the
  // run gives up; file 2 does not appear, since it is never begun.
  EXPECT_EQ(rec.retries, (std::vector<std::pair<std::size_t, int>>{{1, 1}, {1, 2}}));
  EXPECT_EQ(s.StopCause, TCause::Unreachable);
  EXPECT_NE(s.StopReason.find("cannot be reached"), std::string::npos) << s.StopReason;
  const std::string text = SummaryText(s, plan);
  EXPECT_EQ(text.find("MY PAGE.HTM:"), std::string::npos)
      << "one message, not one a file: " << text;
}

TEST_P(Servers, ServerStoppedInTheMiddleOfAFileLeavesNoHalfFileAndStopsWhenAsked) {
  // 16 MiB, so that the first report of bytes sent comes while much of the file is still to go and
  // the stop falls in the middle of it.
  site_.Write("UPL\\MY PAGE.HTM", std::string(16 << 20, 'p'));
  site.StopOnFailure = true;
  options.Connections = 1;
  TRecorder rec;
  rec.duringFile = 1;
  rec.during = [&] { server->Stop(); };
  const TSummary s = Upload(&rec);
  EXPECT_EQ(s.Uploaded, 1);
  EXPECT_EQ(s.Failed, 1);
  EXPECT_EQ(s.Skipped, 1);
  EXPECT_EQ(plan[2].State, TFileState::Skipped);
  EXPECT_EQ(ReadText(server->Remote() / "INDEX.HTM"), site_.Bytes("INDEX.HTM"));
  EXPECT_FALSE(fs::exists(server->Remote() / "MY PAGE.HTM")) << "a visitor never sees half a file";
  // With the server gone nothing can remove the temporary file, so the reason must name it for the
  // user to delete.
  EXPECT_NE(plan[1].Reason.find(".upload-MY PAGE.HTM may be left"), std::string::npos)
      << "with the server gone its temporary file is named: " << plan[1].Reason;
}

// A file that changes while it goes up fails, and its temporary file is removed from the server;
// the old file there stays as it was.
TEST_P(Servers, FailedTransferRemovesItsTemporaryFile) {
  // Puts the old page on the server first and fills the manifest, so that in the second run the
  // changed page is the one file to send.
  ASSERT_EQ(Upload().Uploaded, 3);
  const std::string big(16 << 20, 'b');
  site_.Write("UPL\\MY PAGE.HTM", big);
  TRecorder rec;
  rec.duringFile = 1;
  // The file becomes five bytes longer than it was when the transfer began, which is what the run
  // has to notice.
  rec.during = [&] { site_.Write("UPL\\MY PAGE.HTM", big + "grown"); };
  options.Connections = 1;
  const TSummary s = Upload(&rec);
  EXPECT_EQ(s.Failed, 1) << SummaryText(s, plan);
  EXPECT_NE(plan[1].Reason.find("changed while it went up"), std::string::npos) << plan[1].Reason;
  // The old text is written out here because site_.Bytes would now give the grown page.
  EXPECT_EQ(ReadText(server->Remote() / "MY PAGE.HTM"),
            "<HTML>second page, a blank in its name</HTML>\n");
  ExpectNoTemporaryFile();
  EXPECT_EQ(plan[1].Reason.find("may be left"), std::string::npos) << plan[1].Reason;
}

TEST_P(Servers, CancelInterruptsTheFileGoingUp) {
  // 200 MiB, far more than can be sent before the flag is set, so a run that waited for the end of
  // the file would have much left to do.
  site_.Write("UPL\\MY PAGE.HTM", std::string(200 << 20, 'c'));
  std::atomic<bool> cancel{false};
  std::chrono::steady_clock::time_point cancelled;
  TRecorder rec;
  rec.duringFile = 1;
  rec.during = [&] {
    // The clock starts when the flag is set, not when the upload began, so the limit of three
    // seconds measures the reaction to Cancel alone.
    cancelled = std::chrono::steady_clock::now();
    cancel = true;
  };
  options.Connections = 1;
  const TSummary s = Upload(&rec, "", &cancel);
  const auto took = std::chrono::steady_clock::now() - cancelled;
  EXPECT_LT(took, std::chrono::seconds(3)) << "Cancel acts at once, not after the file";
  EXPECT_TRUE(s.Cancelled);
  EXPECT_EQ(s.Uploaded, 1);
  // The interrupted file counts as skipped, not failed, together with the third that was never
  // begun: 1 uploaded and 2 skipped make 3.
  EXPECT_EQ(s.Skipped, 2);
  EXPECT_FALSE(fs::exists(server->Remote() / "MY PAGE.HTM"));
  ExpectNoTemporaryFile();
  EXPECT_EQ(plan[1].Reason, "Cancelled.");
}

TEST_P(Servers, WrongPasswordIsToldPlainlyWithTheServersWords) {
  // With the key file still set, SFTP could log in by key and the wrong password would not matter.
  site.KeyFile.clear();  // SFTP: the password alone
  const TSummary s = Upload(nullptr, "not-the-password");
  EXPECT_EQ(s.Uploaded, 0);
  EXPECT_EQ(s.Failed, 1);
  EXPECT_EQ(s.Skipped, 2) << "a refused login stops the run";
  EXPECT_FALSE(s.LoggedIn);
  EXPECT_EQ(s.StopCause, TCause::Login);
  EXPECT_TRUE(s.StopReason.starts_with("The server refused the user name or password."))
      << s.StopReason;
  // The words differ by protocol: HTTP answers 401 and FTP 530. For SFTP the first letter is left
  // out, so that the text matches with a capital or a small A.
  const std::string want = GetParam() == TKind::Dav    ? "The server said: 401 Unauthorized"
                           : GetParam() == TKind::Sftp ? "uthentication"
                                                       : "The server said: 530";
  EXPECT_NE(s.StopReason.find(want), std::string::npos) << s.StopReason;
}

// The remote folder is read-only for the server's worker, or (SFTP, whose test user is root) a
// file stands where the folder should be.
TEST_P(Servers, RemoteFolderThatCannotBeWrittenIsTold) {
  fs::create_directories(server->Remote().parent_path());
  // Permission bits do not hold root back, so for SFTP a plain file takes the folder's place. The
  // remove comes first because a directory there could not be opened as a file.
  if (GetParam() == TKind::Sftp) {
    fs::remove(server->Remote());
    WriteText(server->Remote(), "a file where the folder should be");
  } else {
    fs::create_directories(server->Remote());
    // These bits are 0511: the folder can be entered by everyone but written by nobody, so the
    // failure comes at the write and not on the way into the folder.
    fs::permissions(server->Remote(), fs::perms::owner_read | fs::perms::owner_exec |
                                          fs::perms::group_exec | fs::perms::others_exec);
  }
  const TSummary s = Upload();
  EXPECT_EQ(s.Uploaded, 0);
  if (GetParam() == TKind::Dav) {
    // nginx answers a write it is refused with 500, which tells nothing of the folder.
    EXPECT_NE(SummaryText(s, plan).find("The server said: 500 Internal Server Error"),
              std::string::npos);
    // The checks below expect the run to stop with the folder as its cause, which this answer does
    // not let it tell.
    return;
  }
  EXPECT_EQ(s.Skipped, 2) << "no other file is tried";
  EXPECT_EQ(s.StopCause, TCause::Folder) << SummaryText(s, plan);
  EXPECT_TRUE(s.StopReason.starts_with("The remote folder " + site.Folder)) << s.StopReason;
  // Either wording will do, since the text behind the failure is introduced differently from case
  // to case.
  const bool words = s.StopReason.find(" The server said: ") != std::string::npos ||
                     s.StopReason.find(" Details: ") != std::string::npos;
  EXPECT_TRUE(words) << "the server's own words follow: " << s.StopReason;
}

// A mistyped folder, one or two levels short of being there, is never made: nothing goes up.
TEST_P(Servers, RemoteFolderThatIsNotThereStopsTheUploadAndIsNotMade) {
  const std::string folder = site.Folder;
  // A folder www/site, for instance, gives www/sitee, which lacks one level, and www/sitee/below,
  // which lacks two.
  for (const std::string& missing : {folder + "e", folder + "e/below"}) {
    site.Folder = missing;
    const TSummary s = Upload();
    EXPECT_EQ(s.Uploaded, 0) << missing;
    EXPECT_EQ(s.Skipped, 2) << "no other file is tried: " << SummaryText(s, plan);
    EXPECT_EQ(s.StopCause, TCause::Folder) << SummaryText(s, plan);
    EXPECT_TRUE(s.StopReason.starts_with("The remote folder " + missing + " is not there."))
        << s.StopReason;
    std::vector<std::string> beside;
    // The parent folder is listed, not the missing one, so that a first level made on the way to
    // the second would show up too.
    for (const auto& e : fs::directory_iterator(server->Remote().parent_path()))
      beside.push_back(e.path().filename().string());
    EXPECT_EQ(beside, std::vector<std::string>{"site"}) << "no folder is made for " << missing;
  }
}

std::string KindName(const ::testing::TestParamInfo<TKind>& p) {
  // Indexed by the value of TKind, so the names must stay in the order of the enumeration. A new
  // kind needs a name here, a case in StartServer and a place in the list below. GoogleTest takes
  // only letters, digits and underscores in these names.
  const char* const names[] = {"Ftp", "Ftps", "Sftp", "WebDav"};
  return names[static_cast<int>(p.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, Servers,
                         ::testing::Values(TKind::Ftp, TKind::Ftps, TKind::Sftp, TKind::Dav),
                         KindName);

// One upload with a setup of its own; the files outside the upload folder confirmed.
TSummary UploadOnce(TPublishedSite& site, const TTransferSetup& setup,
                    std::vector<TPlanItem>* out = nullptr) {
  auto plan = site.Plan();
  // A new manifest for each call knows of no earlier upload, so all three files go up every time,
  // even to a server that has them already.
  TManifest m;
  const TSummary s = RunUpload(plan, setup, m, "", {}, nullptr, nullptr);
  // Copied after the run, so that the caller sees the state and reason that the run gave each
  // file.
  if (out) *out = plan;
  return s;
}

TEST(Trust, CertificateThatDoesNotVerifyStopsTheUploadAndSaysWhy) {
  if (!IsRoot()) GTEST_SKIP() << "the test servers need root for their users and folders";
  // The two kinds that show a certificate: FTPS when false, WebDAV when true.
  for (const bool dav : {false, true}) {
    TPublishedSite site;
    std::unique_ptr<TServer> server;
    if (dav)
      server = std::make_unique<TDavServer>();
    else
      server = std::make_unique<TFtpServer>(true);
    TSiteProfile profile = server->Site();
    profile.CaFile.clear();  // the self-made certificate is trusted by nobody then
    const TSummary s = UploadOnce(site, {profile, server->Password(), "", nullptr});
    EXPECT_EQ(s.Uploaded, 0);
    EXPECT_EQ(s.Skipped, 2);
    EXPECT_EQ(s.StopCause, TCause::Certificate);
    EXPECT_TRUE(s.StopReason.starts_with("The server's certificate could not be verified"))
        << s.StopReason;
    EXPECT_NE(s.StopReason.find("self-signed certificate"), std::string::npos) << s.StopReason;
    EXPECT_EQ(s.StopReason.find("234"), std::string::npos) << "not the server's TLS greeting";
    // The check of the certificate has to come before anything is written, so not even a temporary
    // file may be there.
    EXPECT_TRUE(fs::is_empty(server->Remote()));
  }
}

TEST(Trust, UnreachableServerIsToldOnceAtOnce) {
  TPublishedSite site;
  TSiteProfile profile;
  // No server is started, so this test needs no root; a free port is one where nobody listens.
  profile.Address = "127.0.0.1:" + std::to_string(FreePort());
  profile.User = "ann";
  const auto start = std::chrono::steady_clock::now();
  TRunOptions options;  // the default pause of seconds between tries
  auto plan = site.Plan();
  TManifest m;
  const TTransferSetup setup{profile, "pw", "", nullptr};
  const TSummary s = RunUpload(plan, setup, m, "", options, nullptr, nullptr);
  // The default pause lasts seconds, so ending within two shows that a server that never answered
  // is not tried again after a pause.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(s.Failed, 1);
  EXPECT_EQ(s.Skipped, 2);
  EXPECT_TRUE(s.StopReason.starts_with("The server " + profile.Address + " cannot be reached."))
      << s.StopReason;
}

TEST(Trust, UnknownHostKeyIsShownAndKeptForItsPortOnly) {
  if (!IsRoot()) GTEST_SKIP() << "the test servers need root for their users and folders";
  TPublishedSite site;
  TSftpServer server;
  const std::string knownHosts = (site.d.Root() / "known_hosts").string();
  const auto [host, port] = HostAndPort(ServerOf(server.Site().Address), 22);
  std::vector<std::string> shown;
  // Every question adds a line to the list, so its length tells how often the user was asked: 1
  // after the refusal, 2 after the acceptance, and still 2 once the key is known.
  auto upload = [&](bool accept) {
    return UploadOnce(site, {server.Site(), server.Password(), knownHosts,
                             [&](const std::string& type, const std::string& print) {
                               shown.push_back(type + " " + print);
                               return accept;
                             }});
  };
  // A key kept for the host without its port (as older versions wrote it) does not count.
  const std::string hostKey = ReadText(server.Remote().parent_path().parent_path() / "hostkey.pub");
  // Cutting at the last blank drops the comment at the end of the public key and leaves its type
  // and data, which with the host in front make a known_hosts line.
  WriteText(knownHosts, host + " " + hostKey.substr(0, hostKey.rfind(' ')) + "\n");
  TSummary s = upload(false);
  EXPECT_EQ(s.Uploaded, 0);
  EXPECT_EQ(s.StopCause, TCause::HostKey);
  EXPECT_NE(s.StopReason.find("was not accepted"), std::string::npos) << s.StopReason;
  const std::vector<std::string> once{"ED25519 " + server.HostKeyFingerprint()};
  EXPECT_EQ(shown, once);

  s = upload(true);
  EXPECT_EQ(s.Uploaded, 3);
  const fs::path log = site.d.Root() / "keygen.txt";
  // A known_hosts entry for a port other than 22 is written as [host]:port. ssh-keygen -F ends
  // with status 0 when it finds one, so OpenSSH's own tool confirms the format.
  const std::vector<std::string> find{"ssh-keygen", "-F", "[" + host + "]:" + std::to_string(port),
                                      "-f", knownHosts};
  EXPECT_EQ(RunTool(find, log), 0)
      << "ssh-keygen finds the key by host and port: " << ReadText(knownHosts);
  s = upload(false);  // known now: nothing is asked
  EXPECT_EQ(s.Uploaded, 3);
  EXPECT_EQ(shown.size(), 2u);
}

TEST(Trust, ChangedHostKeyIsRefused) {
  if (!IsRoot()) GTEST_SKIP() << "the test servers need root";
  TPublishedSite site;
  TSftpServer server;
  // The list holds another key for this server, as after a server was replaced.
  const std::string knownHosts = (site.d.Root() / "known_hosts").string();
  WriteText(knownHosts,
            "[127.0.0.1]:" + server.Site().Address.substr(10) +
                " ssh-ed25519 "
                "AAAAC3NzaC1lZDI1NTE5AAAAIKjJ8Yp0I3lJ0cHQm0b0G7yZ0mY0tX3mX2kY0Xk6yB0m\n");
  bool asked = false;
  const TSummary s =
      UploadOnce(site, {server.Site(), server.Password(), knownHosts,
                        [&](const std::string&, const std::string&) { return asked = true; }});
  EXPECT_EQ(s.Uploaded, 0);
  EXPECT_FALSE(asked) << "a changed key is never offered for acceptance";
  EXPECT_NE(s.StopReason.find("host key has changed"), std::string::npos) << s.StopReason;
}

TEST(Folders, AbsoluteFtpFolderIsTakenFromTheServersRoot) {
  if (!IsRoot()) GTEST_SKIP() << "the test servers need root";
  TPublishedSite site;
  TFtpServer server(false);  // its root is the user's login folder
  TSiteProfile profile = server.Site();
  // The login folder is this server's root, so the path with a leading slash means the same place
  // as the relative one. The slash at the end must do no harm either.
  profile.Folder = "/" + profile.Folder + "/";
  std::vector<TPlanItem> plan;
  const TSummary s = UploadOnce(site, {profile, server.Password(), "", nullptr}, &plan);
  EXPECT_EQ(s.Uploaded, 3) << SummaryText(s, plan);
  EXPECT_EQ(ReadText(server.Remote() / "MY PAGE.HTM"), site.Bytes("MY PAGE.HTM"));
}

TEST(Sftp, PasswordLoginOfASystemUser) {
  if (!IsRoot()) GTEST_SKIP() << "making a system user needs root";
  TPublishedSite site;
  TSftpServer server;
  const fs::path home = server.Remote().parent_path();
  // The home folder has to exist before the user is made for it.
  fs::create_directories(home);
  const TSystemUser user(home, "pw-for-sftp-7");
  fs::create_directories(home / "site");
  // The folders were made by root. They are handed over only after site exists, since the change
  // of owner reaches just what is there when it runs.
  RunTool({"chown", "-R", user.Name(), home.string()}, "/dev/null");
  TSiteProfile profile = server.Site();
  profile.User = user.Name();
  // Without the key file the login rests on the password alone.
  profile.KeyFile.clear();
  profile.Folder = "site";  // below the login folder
  std::vector<TPlanItem> plan;
  const TSummary s = UploadOnce(
      site,
      {profile, "pw-for-sftp-7", "", [](const std::string&, const std::string&) { return true; }},
      &plan);
  EXPECT_EQ(s.Uploaded, 3) << SummaryText(s, plan);
  EXPECT_EQ(ReadText(home / "site" / "LOGO.GIF"), site.Bytes("LOGO.GIF"));
}

}  // namespace
