// The program itself, copied into a folder of its own as an installed upload program lies
// beside Zendrel: it reads pubwiz.ini there; --help and --dry-run need no display.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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
  int Run(const std::string& args) {
    const std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME=" +
        (dir / "config").string() + " " + (dir / "zendrel-upload").string() + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    Out.clear();
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) Out.append(buf, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A host file as the hand-off file names it: a DOS path on drive Z:, the host's root.
  std::string Dos(const std::string& name) const {
    std::string p = "Z:" + (dir / name).string();
    for (char& c : p)
      if (c == '/') c = '\\';
    return p;
  }

  fs::path dir;
  std::string Out;
};

TEST_F(Program, HelpNeedsNoDisplay) {
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(Out.find("Usage: zendrel-upload"), std::string::npos) << Out;
  EXPECT_EQ(Run("--upload-everything"), 2);
  EXPECT_NE(Out.find("Unknown option: --upload-everything"), std::string::npos) << Out;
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
