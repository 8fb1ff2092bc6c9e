// Uploads a site of many files (2,000 of about 22 KB, 44 MB, by default) to a local FTP server
// (pure-ftpd on 127.0.0.1, started here as in the upload tests), as whole processes: the upload
// program's batch run beside `lftp mirror -R --parallel=4` to the same server, interleaved, and
// the upload program's second run of the unchanged site. Prints each figure's median.
// Needs root, pure-ftpd and lftp.
// Usage: upload_ftp ZENDREL_UPLOAD [files (2000)] [runs (5)] [connections (4)]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "tests/support/testdrive.h"
#include "tests/upload/servers.h"

namespace {

using namespace testservers;
using TClock = std::chrono::steady_clock;

// Runs a command as a whole process; its time in seconds, or -1 when it failed.
double Timed(const std::vector<std::string>& argv, const fs::path& log,
             const std::string& in = "") {
  const auto start = TClock::now();
  const int rc = RunTool(argv, log, in);
  const double took = std::chrono::duration<double>(TClock::now() - start).count();
  if (rc != 0) std::cerr << argv[0] << " failed (" << rc << "): " << ReadText(log) << "\n";
  return rc == 0 ? took : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty()      ? 0
         : v.size() % 2 ? v[v.size() / 2]
                        : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The site in Dir/upl and the upload program beside it, with its hand-off file and site.
long long WriteSite(const fs::path& dir, const std::string& program, int files, int connections,
                    const TSiteProfile& site) {
  fs::create_directories(dir / "upl");
  fs::copy_file(program, dir / "zendrel-upload", fs::copy_options::overwrite_existing);
  std::string list = "[FileList]\r\nFileCount=" + std::to_string(files) + "\r\n";
  long long bytes = 0;
  for (int i = 1; i <= files; ++i) {
    const std::string name = std::string("P").append(std::to_string(i)).append(".HTM");
    const std::string page =
        "<HTML><BODY>" + std::string(static_cast<std::size_t>(2000 + (i * 7919) % 40000), 'x') +
        "<A HREF=\"P" + std::to_string(i + 1) + ".HTM\">next</A></BODY></HTML>\r\n";
    WriteText(dir / "upl" / name, page);
    bytes += static_cast<long long>(page.size());
    std::string dos = "Z:" + (dir / "upl" / name).string();
    std::replace(dos.begin(), dos.end(), '/', '\\');
    list += "File" + std::to_string(i) + "=" + dos + "\r\n";
  }
  WriteText(dir / "pubwiz.ini", list + "HomePage=P1.HTM\r\n");
  WriteText(dir / "zendrel-upload.INI",
            "[Site]\r\nProtocol=FTP\r\nAddress=" + site.Address + "\r\nUser=" + site.User +
                "\r\nFolder=" + site.Folder +
                "\r\nOnlyChanged=1\r\nConnections=" + std::to_string(connections) + "\r\n");
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !IsRoot()) {
    std::cerr << "usage (as root): upload_ftp ZENDREL_UPLOAD [files] [runs] [connections]\n";
    return 2;
  }
  const int files = argc > 2 ? std::atoi(argv[2]) : 2000;
  const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
  const int connections = argc > 4 ? std::atoi(argv[4]) : 4;
  TTestDrive d;
  TFtpServer server(false);
  const TSiteProfile site = server.Site();
  const long long bytes = WriteSite(d.Root(), argv[1], files, connections, site);
  const fs::path log = d.Root() / "run.log";
  const std::vector<std::string> ours{(d.Root() / "zendrel-upload").string(), "--batch",
                                      "--password-stdin"};
  const std::vector<std::string> lftp{"lftp",
                                      "-u",
                                      site.User + "," + server.Password(),
                                      "-e",
                                      "mirror -R --parallel=" + std::to_string(connections) +
                                          " --no-perms " + (d.Root() / "upl").string() + " " +
                                          site.Folder + "; quit",
                                      "ftp://" + site.Address};
  std::vector<double> first, mirror, again;
  // The remote folder is emptied between runs, never removed: the upload does not make it.
  const auto empty = [&] {
    for (const auto& e : fs::directory_iterator(server.Remote())) fs::remove_all(e.path());
  };
  for (int r = 0; r < runs; ++r) {
    empty();
    for (const auto& e : fs::directory_iterator(d.Root()))
      if (e.path().extension() == ".manifest") fs::remove(e.path());
    first.push_back(Timed(ours, log, server.Password() + "\n"));
    again.push_back(Timed(ours, log, server.Password() + "\n"));
    empty();
    mirror.push_back(Timed(lftp, log));
  }
  if (std::count(first.begin(), first.end(), -1) + std::count(mirror.begin(), mirror.end(), -1) +
          std::count(again.begin(), again.end(), -1) >
      0)
    return 1;
  for (int r = 0; r < runs; ++r)
    std::printf("run %d: %.3f s, lftp %.3f s, unchanged %.3f s\n", r + 1,
                first[static_cast<std::size_t>(r)], mirror[static_cast<std::size_t>(r)],
                again[static_cast<std::size_t>(r)]);
  std::printf("%d files, %lld bytes, to pure-ftpd on 127.0.0.1; medians of %d interleaved runs\n",
              files, bytes, runs);
  std::printf("zendrel-upload --batch, %d connections:  %7.3f s\n", connections, Median(first));
  std::printf("lftp mirror -R --parallel=%d:            %7.3f s\n", connections, Median(mirror));
  std::printf("ratio:                                  %7.2f x\n", Median(first) / Median(mirror));
  std::printf("zendrel-upload --batch, unchanged site: %7.3f s\n", Median(again));
  return 0;
}
