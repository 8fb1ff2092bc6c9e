// The README's deploy from a script, as it stands: `zendrel --publish` writes the upload folder
// and the hand-off file, then `zendrel-upload --batch` puts the site on a server (an FTP server
// of the test's own on 127.0.0.1), without a display.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "tests/publish/progfolder.h"
#include "tests/upload/servers.h"

namespace {

// Runs Args with Input on standard input; its exit status, its standard output in Out and its
// error stream in Err.
int RunProgram(const TProgFolder& folder, const std::vector<std::string>& args,
               const std::string& input, std::string& out, std::string& err) {
  std::string cmd;
  for (const std::string& a : folder.Command(args)) cmd += "'" + a + "' ";
  folder.Write("in.txt", input);
  cmd += "<" + (folder.root / "in.txt").string() + " 2>" + (folder.root / "err.txt").string();
  FILE* p = popen(cmd.c_str(), "r");
  out.clear();
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = pclose(p);
  err = folder.Read(folder.root / "err.txt");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program and the upload program in a folder of their own, the upload program's site a
// test server of its own.
class Deploy : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testservers::IsRoot()) GTEST_SKIP() << "the test server needs root";
    server = std::make_unique<testservers::TFtpServer>(false);
    const TSiteProfile site = server->Site();
    zendrel = folder.AddProgram(ZENDREL_EXE).string();
    upload = folder.AddProgram(ZENDREL_UPLOAD_EXE).string();
    folder.Write("prog/zendrel.INI", "[User1]\r\nLast=Smith\r\nFirst=Ann\r\n");
    folder.Write("prog/zendrel-upload.INI", "[Site]\r\nProtocol=FTP\r\nAddress=" + site.Address +
                                                "\r\nUser=" + site.User +
                                                "\r\nFolder=" + site.Folder + "\r\n");
  }
  int Publish() {
    return RunProgram(folder, {zendrel, "--publish", (folder.root / "site/site.zpj").string()}, "",
                      out, err);
  }
  int Upload() {
    return RunProgram(
        folder,
        {upload, "--batch", "--password-stdin", "--allow-from", (folder.root / "site").string()},
        server->Password() + "\n", out, err);
  }

  std::unique_ptr<testservers::TFtpServer> server;
  TProgFolder folder;
  std::string zendrel, upload, out, err;
};

TEST_F(Deploy, PublishThenUploadFromAScript) {
  folder.Write("site/index.htm",
               "<title>Home</title><a href=\"sub/a.htm\">a</a><img src=\"pics/logo.gif\">");
  folder.Write("site/sub/a.htm", "<title>A</title><a href=\"../index.htm\">home</a>");
  folder.Write("site/pics/logo.gif", "GIF89a");
  folder.Write("site/site.zpj", "1\r\n" + folder.Dos("site/index.htm") + "\r\n" +
                                    folder.Dos("site/sub/a.htm") + "\r\n");

  ASSERT_EQ(Publish(), 0) << err;
  EXPECT_EQ(out, "");
  ASSERT_EQ(Upload(), 0) << out << err;
  EXPECT_EQ(out, "Uploaded: 3\nUnchanged: 0\nFailed: 0\n");
  const std::filesystem::path remote = server->Remote();
  EXPECT_EQ(folder.Read(remote / "INDEX.HTM"),
            "<title>Home</title><a href=\"A.HTM\">a</a><img src=\"LOGO.GIF\">");
  EXPECT_EQ(folder.Read(remote / "A.HTM"), "<title>A</title><a href=\"INDEX.HTM\">home</a>");
  EXPECT_EQ(folder.Read(remote / "LOGO.GIF"), "GIF89a");
}

// A page whose published copy changes while the page does not (a picture it names appears, so
// its link is written flat at last) goes up again with only the changed files.
TEST_F(Deploy, ACopyThatChangedWhileItsPageDidNotGoesUpAgain) {
  folder.Write("site/index.htm", "<title>Home</title><img src=\"late.gif\">");
  folder.Write("site/site.zpj", "1\r\n" + folder.Dos("site/index.htm") + "\r\n");
  ASSERT_EQ(Publish(), 0) << err;  // a missing picture is for --check to report
  ASSERT_EQ(Upload(), 0) << out << err;

  folder.Write("site/late.gif", "GIF89a");
  ASSERT_EQ(Publish(), 0) << err;
  ASSERT_EQ(Upload(), 0) << out << err;
  EXPECT_EQ(out, "Uploaded: 2\nUnchanged: 0\nFailed: 0\n");
  EXPECT_EQ(folder.Read(server->Remote() / "INDEX.HTM"),
            "<title>Home</title><img src=\"LATE.GIF\">");
}

}  // namespace
