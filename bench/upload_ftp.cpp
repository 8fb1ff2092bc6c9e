// Uploads a published site of many pages to a local FTP server (pure-ftpd on 127.0.0.1,
// started here as in the upload tests) and compares the time with a plain loop of one curl
// process a file. Needs root, pure-ftpd and curl. Usage: upload_ftp [pages] (default 2000).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "tests/support/testdrive.h"
#include "tests/upload/servers.h"
#include "upload/handoff.h"
#include "upload/uploadrun.h"

namespace {

using namespace testservers;
using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point since) {
  return std::chrono::duration<double>(TClock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int pages = argc > 1 ? std::atoi(argv[1]) : 2000;
  if (!IsRoot() || pages < 1) {
    std::cerr << "upload_ftp: needs root and a page count of at least 1\n";
    return 2;
  }
  TTestDrive d;
  std::string list = "[FileList]\r\nFileCount=" + std::to_string(pages) + "\r\n";
  const std::string body(2000, 'x');
  long long bytes = 0;
  for (int i = 1; i <= pages; ++i) {
    const std::string name = "P" + std::to_string(i) + ".HTM";
    const std::string page = "<HTML><BODY>" + body + "<A HREF=\"P" + std::to_string(i + 1) +
                             ".HTM\">next</A></BODY></HTML>\r\n";
    d.Write("UPL\\" + name, page);
    bytes += static_cast<long long>(page.size());
    list += "File" + std::to_string(i) + "=D:\\UPL\\" + name + "\r\n";
  }
  d.Write("PUBWIZ.INI", list + "HomePage=P1.HTM\r\n");

  TFtpServer server(false);
  const TSiteProfile site = server.Site();
  auto start = TClock::now();
  std::vector<TPlanItem> plan = MakePlan(ReadHandOff("D:\\PUBWIZ.INI"), TManifest(), true);
  TManifest manifest;
  {
    TTransfer transfer(site, server.Password(), "", nullptr);
    const TSummary s = RunUpload(plan, transfer, manifest, "D:\\M", {}, nullptr, nullptr);
    if (s.Uploaded != pages) {
      std::cerr << SummaryText(s, plan) << "\n";
      return 1;
    }
  }
  const double ours = Seconds(start);

  start = TClock::now();
  plan = MakePlan(ReadHandOff("D:\\PUBWIZ.INI"), TManifest::Load("D:\\M"), true);
  TTransfer again(site, server.Password(), "", nullptr);
  const TSummary unchanged = RunUpload(plan, again, manifest, "", {}, nullptr, nullptr);
  const double second = Seconds(start);

  // The plain loop: one curl process a file, each with its own login.
  start = TClock::now();
  const std::string url = "ftp://" + site.Address + "/plain/";
  for (int i = 1; i <= pages; ++i) {
    const std::string name = "P" + std::to_string(i) + ".HTM";
    const int rc = RunTool({"curl", "-sS", "--ftp-create-dirs", "-u", "zupl:" + server.Password(),
                            "-T", d.Host("UPL/" + name).string(), url + name},
                           d.Root() / "curl.log");
    if (rc != 0) {
      std::cerr << "curl failed: " << ReadText(d.Root() / "curl.log") << "\n";
      return 1;
    }
  }
  const double plain = Seconds(start);

  std::printf("%d pages, %lld bytes, to pure-ftpd on 127.0.0.1\n", pages, bytes);
  std::printf("zendrel-upload engine, first upload:   %7.2f s (%.1f files/s)\n", ours,
              pages / ours);
  std::printf("zendrel-upload engine, unchanged site: %7.2f s (%d unchanged, %d sent)\n", second,
              unchanged.Unchanged, unchanged.Uploaded);
  std::printf("curl -T loop, one process a file:      %7.2f s (%.1f files/s)\n", plain,
              pages / plain);
  return 0;
}
