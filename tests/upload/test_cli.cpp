// The program itself, copied into a folder of its own as an installed upload program lies
// beside Zendrel: it reads pubwiz.ini there; --help, --dry-run and --batch need no display.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/upload/servers.h"

namespace fs = std::filesystem;

namespace {

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "zendrel-cli-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    dir = tmpl;
    fs::copy_file(ZENDREL_UPLOAD_EXE, dir / "zendrel-upload");
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  // Runs the program without a display; its exit status, its output in Out.
  int Run(const std::string& args, const std::string& redirect = "2>&1") {
    const std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME=" +
        (dir / "config").string() + " " + (dir / "zendrel-upload").string() + " " + args + " " +
        redirect;
    FILE* p = popen(cmd.c_str(), "r");
    Out.clear();
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) Out.append(buf, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Runs the program without a display with Input on its standard input; standard output in
  // Out, standard error in Err.
  int RunWith(const std::string& args, const std::string& input) {
    testservers::WriteText(dir / "in.txt", input);
    const int rc = Run(args, "<" + (dir / "in.txt").string() + " 2>" + (dir / "err.txt").string());
    Err = testservers::ReadText(dir / "err.txt");
    return rc;
  }
  // A host file as the hand-off file names it: a DOS path on drive Z:, the host's root.
  std::string Dos(const std::string& name) const {
    std::string p = "Z:" + (dir / name).string();
    for (char& c : p)
      if (c == '/') c = '\\';
    return p;
  }

  fs::path dir;
  std::string Out, Err;
};

TEST_F(Program, HelpNeedsNoDisplayAndWrongLinesGiveStatusTwo) {
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(Out.find("Usage: zendrel-upload"), std::string::npos) << Out;
  EXPECT_NE(Out.find("--allow-from DIR"), std::string::npos) << Out;
  const std::pair<const char*, const char*> wrong[] = {
      {"--upload-everything", "Unknown option: --upload-everything"},
      {"--password-stdin", "go with --batch"},
      {"--batch --allow-from", "--allow-from needs a folder"},
      {"--batch --dry-run", "do not go together"},
  };
  for (const auto& [args, says] : wrong) {
    EXPECT_EQ(Run(args), 2) << args;
    EXPECT_NE(Out.find(says), std::string::npos) << Out;
  }
}

// A deploy from a script: the site set up once, the password on standard input, the files from
// outside the upload folder allowed by their folder.
TEST_F(Program, BatchUploadsAsTheWindowWouldAndRefusesWhatWasNotAgreedTo) {
  if (!testservers::IsRoot()) GTEST_SKIP() << "the test server needs root";
  testservers::TFtpServer server(false);
  const TSiteProfile site = server.Site();
  fs::create_directories(dir / "upl");
  fs::create_directories(dir / "web" / "pics");
  Write("upl/INDEX.HTM", "<HTML>home</HTML>");
  Write("web/pics/LOGO.GIF", "GIF89a");
  Write("pubwiz.ini", "[FileList]\r\nFileCount=2\r\nFile1=" + Dos("upl/INDEX.HTM") +
                          "\r\nFile2=" + Dos("web/pics/LOGO.GIF") + "\r\nHomePage=INDEX.HTM\r\n");
  Write("zendrel-upload.INI", "[Site]\r\nProtocol=FTP\r\nAddress=" + site.Address +
                                  "\r\nUser=" + site.User + "\r\nFolder=" + site.Folder + "\r\n");
  const std::string pw = server.Password() + "\n";

  EXPECT_EQ(RunWith("--batch --password-stdin", pw), 2) << Err;
  EXPECT_NE(
      Err.find((dir / "web" / "pics").string() + ":\n  " + (dir / "web/pics/LOGO.GIF").string()),
      std::string::npos)
      << Err;
  EXPECT_TRUE(fs::is_empty(server.Remote())) << "nothing went up";
  EXPECT_EQ(RunWith("--batch --allow-from " + (dir / "web").string(), ""), 2)
      << "no keyring holds a password here";
  EXPECT_NE(Err.find("--password-stdin"), std::string::npos) << Err;

  EXPECT_EQ(RunWith("--batch --password-stdin --allow-from " + (dir / "web").string(), pw), 0)
      << Out << Err;
  EXPECT_NE(Err.find("[2/2] uploaded "), std::string::npos) << Err;
  EXPECT_EQ(Out, "Uploaded: 2\nUnchanged: 0\nFailed: 0\n");
  EXPECT_EQ(testservers::ReadText(server.Remote() / "LOGO.GIF"), "GIF89a");
  // Unchanged: no password is needed, none is read.
  EXPECT_EQ(RunWith("--batch --allow-from " + (dir / "web").string(), ""), 0) << Out << Err;
  EXPECT_EQ(Out, "Uploaded: 0\nUnchanged: 2\nFailed: 0\n");

  Write("web/pics/index.htm", "a clash");
  Write("pubwiz.ini", "[FileList]\r\nFileCount=2\r\nFile1=" + Dos("upl/INDEX.HTM") +
                          "\r\nFile2=" + Dos("web/pics/index.htm") + "\r\n");
  EXPECT_EQ(RunWith("--batch --password-stdin --allow-from " + (dir / "web").string(), pw), 2);
  EXPECT_NE(Err.find("Two listed files would go up as index.htm"), std::string::npos) << Err;
}

// A port on 127.0.0.1 that takes connections and only counts them.
class TListener {
 public:
  TListener() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 8);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~TListener() { close(fd_); }
  TListener(const TListener&) = delete;
  TListener& operator=(const TListener&) = delete;
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  // Whether anyone has connected since the last call.
  bool Called() {
    bool any = false;
    for (int c; (c = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK)) >= 0; any = true) close(c);
    return any;
  }

 private:
  int fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  int port_ = 0;
};

// An empty first line (a script's unset variable) or no input at all is no password, nor a
// passphrase for a key that has one: the server is not called.
TEST_F(Program, EmptyPasswordOnStandardInputIsRefusedWithoutCallingTheServer) {
  TListener server;
  Write("INDEX.HTM", "<HTML>home</HTML>");
  Write("pubwiz.ini", "[FileList]\r\nFileCount=1\r\nFile1=" + Dos("INDEX.HTM") + "\r\n");
  const std::string key = (dir / "key").string();
  ASSERT_EQ(
      testservers::RunTool({"ssh-keygen", "-q", "-t", "ed25519", "-N", "pass phrase", "-f", key},
                           dir / "keygen.log"),
      0);
  const std::pair<std::string, std::string> sites[] = {
      {"Protocol=FTP", "No password for ann at " + server.Address() + " came on standard input"},
      {"Protocol=SFTP\r\nKeyFile=" + key, "No passphrase for the SSH key " + key + " came on"},
  };
  for (const auto& [protocol, says] : sites) {
    Write("zendrel-upload.INI",
          "[Site]\r\n" + protocol + "\r\nAddress=" + server.Address() + "\r\nUser=ann\r\n");
    for (const char* input : {"", "\n", "\r\nsecond line\n"}) {
      EXPECT_EQ(RunWith("--batch --password-stdin --allow-from " + dir.string(), input), 2)
          << protocol << Out << Err;
      EXPECT_NE(Err.find(says), std::string::npos) << Err;
      EXPECT_NE(Err.find("Nothing was uploaded."), std::string::npos) << Err;
      EXPECT_EQ(Out, "");
      EXPECT_FALSE(server.Called()) << protocol << " with " << testing::PrintToString(input);
    }
  }
}

TEST_F(Program, DryRunTellsWhatWouldGoUpAndSendsNothing) {
  Write("INDEX.HTM", "<HTML>home</HTML>");
  Write("LOGO.GIF", "GIF89a");
  Write("pubwiz.ini", "[FileList]\r\nFileCount=3\r\nFile1=" + Dos("INDEX.HTM") +
                          "\r\nFile2=" + Dos("GONE.GIF") + "\r\nFile3=" + Dos("LOGO.GIF") +
                          "\r\nHomePage=INDEX.HTM\r\n");
  EXPECT_EQ(Run("--dry-run"), 1) << "a listed file is missing: " << Out;
  EXPECT_NE(Out.find("No site is set up yet"), std::string::npos) << Out;
  EXPECT_NE(Out.find("upload     INDEX.HTM  17 bytes"), std::string::npos) << Out;
  EXPECT_NE(Out.find("missing    GONE.GIF"), std::string::npos) << Out;
  EXPECT_NE(Out.find("3 files: 2 to upload (23 bytes), 0 unchanged, 1 missing."), std::string::npos)
      << Out;

  Write("zendrel-upload.INI", "[Site]\r\nProtocol=SFTP\r\nAddress=example.org\r\nUser=ann\r\n");
  Write("pubwiz.ini", "[FileList]\r\nFileCount=1\r\nFile1=" + Dos("INDEX.HTM") + "\r\n");
  EXPECT_EQ(Run("-n"), 0) << Out;
  EXPECT_NE(Out.find("Site: sftp://example.org/~/ (SFTP, user ann)"), std::string::npos) << Out;
}

// Started as a desktop program (here offscreen, without a runtime folder, as in a root shell) it
// prints nothing: Qt's notes on its environment are no concern of the user's. Its first window
// waits for an answer, so the run is ended after a while.
TEST_F(Program, WindowRunPrintsNothing) {
  const std::string cmd =
      "timeout 3 env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "
      "QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=" +
      (dir / "config").string() + " " + (dir / "zendrel-upload").string() + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 124) << "the window did not stay up";
  EXPECT_EQ(out, "");
}

TEST_F(Program, HandOffFileThatListsNothingGivesStatusTwo) {
  EXPECT_EQ(Run("--dry-run"), 2);
  EXPECT_NE(Out.find("pubwiz.ini does not exist"), std::string::npos) << Out;
  Write("pubwiz.ini", "[FileList]\r\nFileCount=0\r\n");
  EXPECT_EQ(Run("--dry-run"), 2);
  EXPECT_NE(Out.find("lists no files to upload"), std::string::npos) << Out;
}

}  // namespace
