// Uploads to real servers on 127.0.0.1: pure-ftpd (plain and TLS), OpenSSH's sftp server and
// nginx with WebDAV, each started by the test with its own folder, user and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "tests/upload/servers.h"
#include "tests/upload/sitefixture.h"
#include "upload/uploadrun.h"

namespace {

using namespace testservers;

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
  return nullptr;
}

// Records what the run tells, and can stop the server once a given file is done.
class TRecorder : public TUploadObserver {
 public:
  void FileStarted(std::size_t i) override { started.push_back(i); }
  void FileSent(std::size_t i, long long n) override {
    maxSent = std::max(maxSent, n);
    if (server && stopDuring && i == *stopDuring && n > 0) server->Stop();
  }
  void FileRetrying(std::size_t i, int attempt, const std::string&) override {
    retries.emplace_back(i, attempt);
  }
  void FileDone(std::size_t i) override {
    if (server && i == stopAfter) server->Stop();
  }
  std::vector<std::size_t> started;
  std::vector<std::pair<std::size_t, int>> retries;
  long long maxSent = 0;
  TServer* server = nullptr;
  std::size_t stopAfter = SIZE_MAX;
  std::optional<std::size_t> stopDuring;  // stop once this file has begun to go up
};

class Servers : public ::testing::TestWithParam<TKind> {
 protected:
  void SetUp() override {
    if (!IsRoot()) GTEST_SKIP() << "the test servers need root for their users and folders";
    server = StartServer(GetParam());
    site = server->Site();
    knownHosts = (site_.d.Root() / "known_hosts").string();
  }
  // One upload of the site as it is now, remembering what went up in the manifest.
  TSummary Upload(TRecorder* rec = nullptr, std::string password = "") {
    if (password.empty()) password = server->Password();
    plan = MakePlan(site_.HandOff(), manifest, true);
    TTransfer t(site, password, knownHosts,
                [](const std::string&, const std::string&) { return true; });
    TRunOptions options;
    options.Retries = 2;
    options.Pause = std::chrono::milliseconds(50);
    options.StopOnFailure = site.StopOnFailure;
    return RunUpload(plan, t, manifest, "D:\\SITE.MANIFEST", options, rec, nullptr);
  }
  void ExpectRemoteIsSite() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(server->Remote()))
      names.push_back(e.path().filename().string());
    std::vector<std::string> want = site_.RemoteNames();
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
};

TEST_P(Servers, SiteGoesUpAndOnlyChangesGoUpAgain) {
  TRecorder rec;
  TSummary s = Upload(&rec);
  EXPECT_EQ(s.Uploaded, 3) << SummaryText(s, plan);
  EXPECT_TRUE(s.AllDone());
  EXPECT_EQ(rec.maxSent, static_cast<long long>(site_.Bytes("LOGO.GIF").size()));
  ExpectRemoteIsSite();

  // The manifest is read back from its file, as the next run of the program would.
  manifest = TManifest::Load("D:\\SITE.MANIFEST");
  s = Upload();
  EXPECT_EQ(s.Uploaded, 0);
  EXPECT_EQ(s.Unchanged, 3);

  site_.Write("ZENDREL\\UPL\\MY PAGE.HTM", "<HTML>the second page, changed</HTML>\n");
  s = Upload();
  EXPECT_EQ(s.Uploaded, 1);
  EXPECT_EQ(s.Unchanged, 2);
  EXPECT_EQ(plan[1].State, TFileState::Uploaded);
  ExpectRemoteIsSite();  // the old page was replaced, not kept beside the new one
}

TEST_P(Servers, ServerStoppedBetweenFilesIsRetriedThenReported) {
  TRecorder rec;
  rec.server = server.get();
  rec.stopAfter = 0;
  const TSummary s = Upload(&rec);
  EXPECT_EQ(s.Uploaded, 1);
  EXPECT_EQ(s.Failed, 2) << "the user chose to go on: every later file is tried";
  EXPECT_EQ(rec.retries,
            (std::vector<std::pair<std::size_t, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
  EXPECT_EQ(plan[1].State, TFileState::Failed);
  EXPECT_FALSE(plan[1].Reason.empty());
  EXPECT_NE(SummaryText(s, plan).find("MY PAGE.HTM: " + plan[1].Reason), std::string::npos);
}

TEST_P(Servers, ServerStoppedInTheMiddleOfAFileLeavesNoHalfFileAndStopsWhenAsked) {
  site_.Write("ZENDREL\\UPL\\MY PAGE.HTM", std::string(16 << 20, 'p'));
  site.StopOnFailure = true;
  TRecorder rec;
  rec.server = server.get();
  rec.stopDuring = 1;
  const TSummary s = Upload(&rec);
  EXPECT_EQ(s.Uploaded, 1);
  EXPECT_EQ(s.Failed, 1);
  EXPECT_EQ(s.Skipped, 1) << "the user chose to stop";
  EXPECT_EQ(rec.retries.size(), 2u);
  EXPECT_EQ(plan[2].State, TFileState::Skipped);
  EXPECT_EQ(ReadText(server->Remote() / "INDEX.HTM"), site_.Bytes("INDEX.HTM"));
  EXPECT_FALSE(fs::exists(server->Remote() / "MY PAGE.HTM")) << "a visitor never sees half a file";
}

TEST_P(Servers, WrongPasswordIsRefusedWithTheServersMessage) {
  site.KeyFile.clear();  // SFTP: the password alone
  const TSummary s = Upload(nullptr, "not-the-password");
  EXPECT_EQ(s.Uploaded, 0);
  EXPECT_EQ(s.Failed, 1);
  EXPECT_EQ(s.Skipped, 2) << "a refused login stops the run";
  const std::string want = GetParam() == TKind::Dav    ? "401"
                           : GetParam() == TKind::Sftp ? "uthentication"
                                                       : "530";
  EXPECT_NE(s.StopReason.find(want), std::string::npos) << s.StopReason;
}

std::string KindName(const ::testing::TestParamInfo<TKind>& p) {
  const char* const names[] = {"Ftp", "Ftps", "Sftp", "WebDav"};
  return names[static_cast<int>(p.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, Servers,
                         ::testing::Values(TKind::Ftp, TKind::Ftps, TKind::Sftp, TKind::Dav),
                         KindName);

}  // namespace

namespace {

using namespace testservers;

TEST(Trust, CertificateThatDoesNotVerifyStopsTheUpload) {
  if (!IsRoot()) GTEST_SKIP() << "the test servers need root for their users and folders";
  for (const bool dav : {false, true}) {
    TPublishedSite site;
    std::unique_ptr<TServer> server;
    if (dav)
      server = std::make_unique<TDavServer>();
    else
      server = std::make_unique<TFtpServer>(true);
    TSiteProfile profile = server->Site();
    profile.CaFile.clear();  // the self-made certificate is trusted by nobody then
    auto plan = MakePlan(site.HandOff(), TManifest(), true);
    TTransfer t(profile, server->Password(), "", nullptr);
    TManifest m;
    const TSummary s = RunUpload(plan, t, m, "", {}, nullptr, nullptr);
    EXPECT_EQ(s.Uploaded, 0);
    EXPECT_EQ(s.Skipped, 2);
    EXPECT_NE(s.StopReason.find("certificate could not be verified"), std::string::npos)
        << s.StopReason;
    EXPECT_FALSE(fs::exists(server->Remote()));
  }
}

TEST(Trust, UnknownHostKeyIsShownAndKeptOnlyWhenAccepted) {
  if (!IsRoot()) GTEST_SKIP() << "the test servers need root for their users and folders";
  TPublishedSite site;
  TSftpServer server;
  const std::string knownHosts = (site.d.Root() / "known_hosts").string();
  std::vector<std::string> shown;
  auto upload = [&](bool accept) {
    auto plan = MakePlan(site.HandOff(), TManifest(), true);
    TTransfer t(server.Site(), server.Password(), knownHosts,
                [&](const std::string& type, const std::string& print) {
                  shown.push_back(type + " " + print);
                  return accept;
                });
    TManifest m;
    return RunUpload(plan, t, m, "", {}, nullptr, nullptr);
  };
  TSummary s = upload(false);
  EXPECT_EQ(s.Uploaded, 0);
  EXPECT_NE(s.StopReason.find("was not accepted"), std::string::npos) << s.StopReason;
  EXPECT_FALSE(fs::exists(knownHosts));
  const std::vector<std::string> once{"ED25519 " + server.HostKeyFingerprint()};
  EXPECT_EQ(shown, once);

  s = upload(true);
  EXPECT_EQ(s.Uploaded, 3);
  EXPECT_NE(ReadText(knownHosts).find("127.0.0.1"), std::string::npos);
  s = upload(false);  // known now: nothing is asked
  EXPECT_EQ(s.Uploaded, 3);
  EXPECT_EQ(shown.size(), 2u);
}

}  // namespace

namespace {

TEST(Trust, ChangedHostKeyIsRefused) {
  if (!testservers::IsRoot()) GTEST_SKIP() << "the test servers need root";
  TPublishedSite site;
  testservers::TSftpServer server;
  // The list holds another key for this server, as after a server was replaced.
  const std::string knownHosts = (site.d.Root() / "known_hosts").string();
  testservers::WriteText(
      knownHosts, "[127.0.0.1]:" + server.Site().Address.substr(10) +
                      " ssh-ed25519 "
                      "AAAAC3NzaC1lZDI1NTE5AAAAIKjJ8Yp0I3lJ0cHQm0b0G7yZ0mY0tX3mX2kY0Xk6yB0m\n");
  bool asked = false;
  auto plan = MakePlan(site.HandOff(), TManifest(), true);
  TTransfer t(server.Site(), server.Password(), knownHosts,
              [&](const std::string&, const std::string&) { return asked = true; });
  TManifest m;
  const TSummary s = RunUpload(plan, t, m, "", {}, nullptr, nullptr);
  EXPECT_EQ(s.Uploaded, 0);
  EXPECT_FALSE(asked) << "a changed key is never offered for acceptance";
  EXPECT_NE(s.StopReason.find("host key has changed"), std::string::npos) << s.StopReason;
}

}  // namespace

namespace {

TEST(Folders, AbsoluteFtpFolderIsTakenFromTheServersRoot) {
  if (!testservers::IsRoot()) GTEST_SKIP() << "the test servers need root";
  TPublishedSite site;
  testservers::TFtpServer server(false);  // its root is the user's login folder
  TSiteProfile profile = server.Site();
  profile.Folder = "/" + profile.Folder + "/";
  auto plan = MakePlan(site.HandOff(), TManifest(), true);
  TTransfer t(profile, server.Password(), "", nullptr);
  TManifest m;
  const TSummary s = RunUpload(plan, t, m, "", {}, nullptr, nullptr);
  EXPECT_EQ(s.Uploaded, 3) << SummaryText(s, plan);
  EXPECT_EQ(testservers::ReadText(server.Remote() / "MY PAGE.HTM"), site.Bytes("MY PAGE.HTM"));
}

}  // namespace

namespace {

TEST(Sftp, PasswordLoginOfASystemUser) {
  if (!testservers::IsRoot()) GTEST_SKIP() << "making a system user needs root";
  TPublishedSite site;
  testservers::TSftpServer server;
  const fs::path home = server.Remote().parent_path();
  fs::create_directories(home);
  const testservers::TSystemUser user(home, "pw-for-sftp-7");
  testservers::RunTool({"chown", user.Name(), home.string()}, "/dev/null");
  TSiteProfile profile = server.Site();
  profile.User = user.Name();
  profile.KeyFile.clear();
  profile.Folder = "site";  // below the login folder
  auto plan = MakePlan(site.HandOff(), TManifest(), true);
  TTransfer t(profile, "pw-for-sftp-7", "",
              [](const std::string&, const std::string&) { return true; });
  TManifest m;
  const TSummary s = RunUpload(plan, t, m, "", {}, nullptr, nullptr);
  EXPECT_EQ(s.Uploaded, 3) << SummaryText(s, plan);
  EXPECT_EQ(testservers::ReadText(home / "site" / "LOGO.GIF"), site.Bytes("LOGO.GIF"));
}

}  // namespace
