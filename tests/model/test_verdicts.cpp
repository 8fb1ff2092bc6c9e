// The verdict of every link of a loaded project, against a plain judgement made here: each name
// of the resolved path looked up by reading its folder (exact name first, else the smallest
// entry equal ignoring the case of a to z), and the end a regular file.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/model/modelfixture.h"
#include "text/linkscan.h"
#include "text/paths.h"

namespace {

namespace fs = std::filesystem;

// The files and folders of the site, as they are spelled on disk.
const std::vector<std::string> kFiles = {
    "web/index.htm",
    "web/Page1.HTM",
    "web/PAGE2.htm",
    "web/page2.HTM",
    "web/pics/a.gif",
    "web/Pics/B.GIF",
    "web/sub/deep/x.htm",
    "web/sub/Deep/y.htm",
    "web/notdir",
    "web/dir.htm/z.gif",
    "top.htm",
    "web/sub/deep/page.htm",
};

// Targets as links write them; each is tried in lower case, upper case and as written, behind
// each prefix, and with a place and a query after it.
const std::vector<std::string> kTargets = {
    "index.htm",
    "page1.htm",
    "page2.htm",
    "pics/a.gif",
    "pics/b.gif",
    "sub/deep/x.htm",
    "sub/deep/y.htm",
    "notdir",
    "notdir/x.gif",
    "dir.htm",
    "dir.htm/z.gif",
    "missing.htm",
    "nofolder/a.gif",
    "link.htm",
    "dangling.htm",
    "linkdir/a.gif",
    "linkdir",
    "shut/in.htm",
    "",
};
const std::vector<std::string> kPrefixes = {
    "",        "./", "../", "../web/",         "../../",      "../../../",
    "sub/../", "/",  "\\",  "file:///d|/web/", "FILE:///D|/", "http://example.org/",
    "mailto:",
};

std::string Upper(std::string s) {
  for (char& c : s) c = UpCaseChar(c);
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

std::string PageText(int seed) {
  std::string text = "<html><head><title>V</title></head><body background=\"" +
                     std::string(seed % 2 ? "PICS/A.GIF" : "pics/b.gif") + "\">\r\n";
  int k = 0;
  for (const std::string& prefix : kPrefixes)
    for (const std::string& target : kTargets)
      for (const std::string& t : {Lower(target), Upper(target), target}) {
        const std::string tail = (++k + seed) % 5 == 0 ? "#top" : k % 7 == 0 ? "?q=1" : "";
        const std::string link = prefix + t + tail;
        text += k % 3 ? "<a href=\"" + link + "\">x</a>\r\n" : "<img src='" + link + "'>\r\n";
      }
  return text + "</body></html>\r\n";
}

// The plain judgement: the DOS path of the file Path names, spelled as on disk; nothing when
// no regular file is there.
std::optional<std::string> Reference(const fs::path& driveRoot, const std::string& path) {
  if (path.find("\\..\\") != std::string::npos || path.size() < 3 || path.substr(0, 3) != "D:\\")
    return std::nullopt;
  fs::path host = driveRoot;
  std::vector<std::string> names;
  std::string rest = path.substr(3);
  std::vector<std::string> parts;
  for (std::size_t from = 0; from <= rest.size();) {
    const std::size_t to = std::min(rest.find('\\', from), rest.size());
    parts.push_back(rest.substr(from, to - from));
    from = to + 1;
  }
  for (const std::string& name : parts) {
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (!names.empty()) {
        names.pop_back();
        host = host.parent_path();
      }
      continue;
    }
    std::error_code ec;
    if (!fs::is_directory(host, ec)) return std::nullopt;
    // A folder whose names cannot be read still lets a name written exactly be found.
    std::vector<std::string> matches;
    fs::directory_iterator it(host, ec);
    if (ec && fs::symlink_status(host / name, ec).type() != fs::file_type::not_found)
      matches = {name};
    for (; it != fs::directory_iterator(); ++it) {
      const std::string n = it->path().filename().string();
      if (n == name) matches = {n};
      if (n == name) break;
      if (Upper(n) == Upper(name)) matches.push_back(n);
    }
    if (matches.empty()) return std::nullopt;
    const std::string match = std::find(matches.begin(), matches.end(), name) != matches.end()
                                  ? name
                                  : *std::min_element(matches.begin(), matches.end());
    names.push_back(match);
    host /= match;
  }
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) return std::nullopt;
  std::string dos = "D:";
  for (const std::string& n : names) dos += "\\" + n;
  return dos;
}

class ModelVerdicts : public TModelTest {
 protected:
  ~ModelVerdicts() override {
    std::error_code ec;
    fs::permissions(drive.Host("web/shut"), fs::perms::owner_all, ec);
  }

  void WriteSite() {
    for (const std::string& f : kFiles) drive.Write(f, "x");
    fs::create_directories(drive.Host("web/dir.htm"));
    fs::create_symlink(drive.Host("web/index.htm"), drive.Host("web/link.htm"));
    fs::create_symlink(drive.Host("web/nowhere.htm"), drive.Host("web/dangling.htm"));
    fs::create_symlink(drive.Host("web/pics"), drive.Host("web/LinkDir"));
    // A folder whose files can be opened but whose names cannot be read (root reads it anyway).
    drive.Write("web/shut/IN.HTM", "x");
    fs::permissions(drive.Host("web/shut"), fs::perms::owner_exec);
    const std::vector<std::string> files = {"web/index.htm", "web/sub/deep/page.htm",
                                            "web/Page1.HTM"};
    std::string lines = "1\r\n";
    for (std::size_t i = 0; i < files.size(); ++i) {
      drive.Write(files[i], PageText(static_cast<int>(i)));
      std::string dos = "D:\\" + files[i];
      std::replace(dos.begin(), dos.end(), '/', '\\');
      lines += (i == 2 ? Upper(dos) : dos) + "\r\n";
    }
    drive.Write("web/site.zpj", lines);
  }

  static void ExpectPlaces(const THTMPage& page,
                           const std::vector<std::pair<std::size_t, std::string_view>>& scanned) {
    std::vector<std::pair<std::size_t, std::string_view>> kept;
    for (const TLinkPlace& p : page.LinkPlaces())
      kept.emplace_back(p.offset, page.Buffer().View().substr(p.offset, p.length));
    EXPECT_EQ(kept, scanned) << page.FileName().str();
  }

  // Every page's verdicts against the plain judgement; how many links were judged.
  std::size_t ExpectVerdictsAsReference() {
    std::size_t judged = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(project->PageCount()); ++i) {
      const THTMPage& page = project->PageAt(i);
      std::set<std::string> scanned;
      ForEachLinkValue(page.Buffer().View(), [&](const TLinkValueAt& at) {
        scanned.insert(Upper(std::string(at.value)));
      });
      std::set<std::string> judgedValues;
      for (const TLinkTarget& t : page.Targets()) {
        judgedValues.insert(Upper(t.value.str()));
        const bool local = AddressKindOf(t.value.view()) == TAddressKind::Local &&
                           !LinkFilePart(t.value.view()).empty();
        EXPECT_EQ(t.path.str(),
                  local ? ResolveLocalPath(page.FileName().view(), t.value.view()).str() : "")
            << t.value.str();
        const std::optional<std::string> ref =
            local ? Reference(drive.Root(), t.path.str()) : std::nullopt;
        EXPECT_EQ(t.onDisk.str(), ref.value_or(""))
            << page.FileName().str() << ": " << t.value.str();
        ++judged;
      }
      EXPECT_EQ(judgedValues, scanned) << page.FileName().str();
    }
    return judged;
  }
};

TEST_F(ModelVerdicts, EveryLinkOfALoadedProjectAsThePlainJudgement) {
  WriteSite();
  OpenProject("D:\\WEB\\SITE.ZPJ");
  ASSERT_EQ(project->PageCount(), 3);
  EXPECT_GT(ExpectVerdictsAsReference(), 3 * 300u);
}

// What a load found is not kept for the next: files made and removed between two loads are
// judged as they are at the second, and so is a page scanned again after a change.
TEST_F(ModelVerdicts, TheDiskAsItIsAtEachLoadAndScan) {
  WriteSite();
  OpenProject("D:\\WEB\\SITE.ZPJ");
  fs::remove(drive.Host("web/pics/a.gif"));
  fs::remove_all(drive.Host("web/sub/Deep"));
  drive.Write("web/missing.htm", "x");
  drive.Write("web/nofolder/A.GIF", "x");
  drive.Write("web/PAGE1.htm", "x");
  OpenProject("D:\\WEB\\SITE.ZPJ");
  ExpectVerdictsAsReference();
  fs::remove(drive.Host("web/missing.htm"));
  drive.Write("web/pics/a.gif", "x");
  for (std::size_t i = 0; i < static_cast<std::size_t>(project->PageCount()); ++i)
    project->PageByFile(project->PageAt(i).FileName().view())->Rescan();
  ExpectVerdictsAsReference();
  // A text changed without a scan keeps its targets, but its link values are found where they
  // now stand.
  THTMPage& home = *project->PageByFile(project->PageAt(0).FileName().view());
  ASSERT_TRUE(home.ReplaceBodyTag("body background='far/away/b.gif' bgcolor=red"));
  std::vector<std::pair<std::size_t, std::string_view>> places;
  ForEachLinkValue(home.Buffer().View(),
                   [&](const TLinkValueAt& at) { places.emplace_back(at.offset, at.value); });
  ASSERT_FALSE(places.empty());
  EXPECT_EQ(places[0].second, "far/away/b.gif");
  ExpectPlaces(home, places);
}

}  // namespace
