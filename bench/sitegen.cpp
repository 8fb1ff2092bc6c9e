// The large-site bench's helper, three commands in one small program:
//   sitegen make DIR PAGES  writes a generated site below the host folder DIR: DIR/site.zpj,
//                           the pages (every tenth in DIR/site/sub), pictures in DIR/site/pics,
//                           and DIR/floor.lst, the list the floor reads;
//   sitegen floor LIST      the floor of a load: reads every page named in LIST, finds every
//                           "<" and ">", and takes one stat per local link;
//   sitegen evict LIST      drops the pages and pictures of LIST from the page cache, so the
//                           next load reads them from the disk.
// Pages are about 25 KB with about 480 tags and 40 links: of every ten links, five name present
// pages, one a missing page, one a present picture, one a missing picture, one an "http:" and
// one a "mailto:" address. Names are in lower case on disk, as written in the links.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kImages = 200;
constexpr int kLinksPerPage = 40;
constexpr std::size_t kPageBytes = 25000;

bool InSub(int page) {
  return page % 10 == 9;
}

std::string Num(int n, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", width, n);
  return buf;
}

std::string PageFile(int page) {
  return (InSub(page) ? "sub/p" : "p") + Num(page, 4) + ".htm";
}

// Link K of page Page, as the page writes it; Local gets the site-relative file it names.
std::string LinkTag(int page, int k, int pages, std::string& local) {
  const std::string up = InSub(page) ? "../" : "";
  const int n = (page * 7 + k * 13 + 1) % pages;
  switch (k % 10) {
    case 5:
      local = "gone" + Num(n, 4) + ".htm";
      return "<a href=\"" + up + local + "\">gone</a>";
    case 6:
      local = "pics/img" + Num(n % kImages, 3) + ".gif";
      return "<img src=\"" + up + local + "\" alt=\"picture\">";
    case 7:
      local = "pics/none" + Num(n, 4) + ".gif";
      return "<img src=\"" + up + local + "\" alt=\"gone\">";
    case 8:
      local.clear();
      return "<a href=\"http://example.org/p" + Num(n, 4) + ".html\">out</a>";
    case 9:
      local.clear();
      return "<a href=\"mailto:ann" + Num(n, 4) + "@example.org\">mail</a>";
    default:
      local = PageFile(n);
      return "<a href=\"" + up + local + "\">page " + Num(n, 4) + "</a>";
  }
}

// A block of text with eleven tags of formatting around one link.
std::string Block(int page, int k, int pages, std::string& local) {
  std::string b = "<p class=\"c" + std::to_string(k % 7) + "\">Some words of the page, <b>";
  b += "a sentence</b> of plain <i>text</i> and <span id=\"s" + std::to_string(k) + "\">";
  b += "a few more</span> words.<br>\r\n";
  b += LinkTag(page, k, pages, local);
  b += " <em>after the link</em> ";
  return b;
}

std::string PageText(int page, int pages, std::vector<std::string>& locals) {
  std::string text = "<html>\r\n<head><title>Page " + std::to_string(page) +
                     "</title></head>\r\n<body bgcolor=\"#ffffff\">\r\n<h1>Page</h1>\r\n";
  const std::size_t per = kPageBytes / kLinksPerPage;
  for (int k = 0; k < kLinksPerPage; ++k) {
    std::string local;
    text += Block(page, k, pages, local);
    if (!local.empty()) locals.push_back(local);
    while (text.size() < per * static_cast<std::size_t>(k + 1))
      text += "Plain words that fill the paragraph, as pages have them. ";
    text += "</p>\r\n";
  }
  return text + "</body>\r\n</html>\r\n";
}

void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) {
    std::fprintf(stderr, "sitegen: cannot write %s\n", p.c_str());
    std::exit(1);
  }
}

int Make(const fs::path& dir, int pages) {
  const fs::path site = dir / "site";
  fs::create_directories(site / "sub");
  fs::create_directories(site / "pics");
  for (int i = 0; i < kImages; ++i) Write(site / ("pics/img" + Num(i, 3) + ".gif"), "GIF89a");
  std::string project = "1\r\n";
  std::string floor;
  for (int i = 0; i < pages; ++i) {
    std::vector<std::string> locals;
    Write(site / PageFile(i), PageText(i, pages, locals));
    floor += "P " + (site / PageFile(i)).string() + "\n";
    for (const std::string& l : locals) floor += "L " + (site / l).string() + "\n";
    std::string dos = (site / PageFile(i)).string();
    for (char& c : dos)
      if (c == '/') c = '\\';
    project += "Z:" + dos + "\r\n";
  }
  Write(dir / "site.zpj", project);
  Write(dir / "floor.lst", floor);
  return 0;
}

std::vector<std::string> ReadList(const char* list, char kind) {
  std::ifstream f(list);
  std::vector<std::string> out;
  for (std::string line; std::getline(f, line);)
    if (line.size() > 2 && (kind == 0 || line[0] == kind)) out.push_back(line.substr(2));
  return out;
}

int Floor(const char* list) {
  static char buf[1 << 16];
  std::size_t brackets = 0;
  for (const std::string& p : ReadList(list, 'P')) {
    const int fd = open(p.c_str(), O_RDONLY);
    if (fd < 0) return 1;
    ssize_t got;
    while ((got = read(fd, buf, sizeof buf)) > 0)
      for (const char* c = buf; (c = static_cast<const char*>(std::memchr(
                                     c, '<', static_cast<std::size_t>(buf + got - c))));) {
        ++brackets;
        const char* close =
            static_cast<const char*>(std::memchr(c, '>', static_cast<std::size_t>(buf + got - c)));
        if (!close) break;
        c = close + 1;
      }
    close(fd);
  }
  int present = 0;
  struct stat st;
  for (const std::string& l : ReadList(list, 'L')) present += stat(l.c_str(), &st) == 0;
  std::printf("%zu tags, %d local links present\n", brackets, present);
  return 0;
}

int Evict(const char* list) {
  std::set<std::string> files;
  for (const std::string& f : ReadList(list, 0)) files.insert(f);
  for (const std::string& f : files) {
    const int fd = open(f.c_str(), O_RDONLY);
    if (fd < 0) continue;
    fdatasync(fd);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "make" && argc == 4) return Make(argv[2], std::atoi(argv[3]));
  if (cmd == "floor" && argc == 3) return Floor(argv[2]);
  if (cmd == "evict" && argc == 3) return Evict(argv[2]);
  std::fprintf(stderr, "usage: sitegen make DIR PAGES | floor LIST | evict LIST\n");
  return 2;
}
