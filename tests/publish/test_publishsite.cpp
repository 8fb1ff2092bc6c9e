// A site written as people write pages today, published through the window, then crawled in the
// flat remote folder as a browser resolves links, with names told apart by case as a server
// does: every local reference must resolve and every file it reaches must be the file the
// original page meant, byte for byte.
#include <QTimer>
#include <deque>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/inifile.h"
#include "tests/publish/publishfixture.h"

namespace {

constexpr const char* kSiteProject = "D:\\WEB\\SITE.ZPJ";

// The site below D:\WEB; the project holds only its home page. Every file but the pages and
// stylesheets holds its own name, so that a wrong file reached shows.
const std::map<std::string, std::string> kFiles = {
    {"index.htm",
     "<html><head><title>Home</title><meta charset=\"utf-8\">\r\n"
     "<link rel=\"stylesheet\" href=\"css/site.css\"><link rel=stylesheet href='css/plain.css'>\r\n"
     "<style>body { background: url(\"img/body bg.gif\") } @import 'css/print.css';</style>\r\n"
     "</head><body>\r\n"
     "<table background=\"img/table.gif\"><tr background='img/row.gif'>"
     "<td background=img/cell.gif>x</td></tr></table>\r\n"
     "<img src=\"img/photo.jpg\" srcset=\"img/photo-2x.jpg 2x, img/photo-3x.jpg 3x\">\r\n"
     "<picture><source srcset=\"img/photo.webp\"></picture>\r\n"
     "<object data=\"media/movie.swf\"></object>"
     "<video poster=\"media/poster.jpg\" src=\"media/clip.mp4\"></video>\r\n"
     "<p style=\"background-image:url('img/para.gif')\">p</p>\r\n"
     "<a href=\"my%20page.htm\">space</a> <a href=\"caf%C3%A9.htm#menu\">caf\xC3\xA9</a> "
     "<a href=\"sub/deep.htm\">deep</a>\r\n"
     "<img src=\"img/t.gif \"> <img src=\"IMG/T.GIF\">\r\n"
     "<a href=\"//cdn.example.com/lib.js\">cdn</a> <a href=\"http://example.org/\">out</a>\r\n"
     "<!-- <img src=\"img/never.gif\"> -->\r\n"
     "<a href=\"#top\">top</a> <a href=\"mailto:ann@example.org\">mail</a>\r\n"
     "</body></html>\r\n"},
    {"my page.htm",
     "<title>Spaces</title><img src=\"img/space.gif\"><a href=\"index.htm\">home</a>"},
    {"caf\xC3\xA9.htm",
     "<title>Menu</title><meta charset=utf-8><a name=menu></a>"
     "<img src=\"img/caf%C3%A9.png\"><img src=\"img/caf\xC3\xA9.png\">"},
    {"sub/deep.htm",
     "<title>Deep</title><base href=\"../\"><img src=\"img/deep.gif\">"
     "<a href=\"sub/two.htm\">two</a> <a href=\"index.htm\">home</a>"},
    {"sub/two.htm", "<title>Two</title><IMG SRC=\"../IMG/TWO.GIF\"><a href=\"../index.htm\">"},
    {"css/site.css",
     "@import \"fonts.css\";\r\nbody { background: url(../img/css-bg.gif) }\r\n"
     "h1 { background: url('../img/h1.png') } /* url(../img/never.gif) */\r\n"},
    {"css/fonts.css", "@font-face { src: url(\"../fonts/a.woff2\") format(\"woff2\") }\r\n"},
    {"css/print.css", "p { background: url(../img/print.gif) }\r\n"},
    {"css/plain.css", "p { color: red }\r\n"},
    {"img/body bg.gif", "body bg"},
    {"img/table.gif", "table"},
    {"img/row.gif", "row"},
    {"img/cell.gif", "cell"},
    {"img/photo.jpg", "photo"},
    {"img/photo-2x.jpg", "photo 2x"},
    {"img/photo-3x.jpg", "photo 3x"},
    {"img/photo.webp", "webp"},
    {"media/movie.swf", "movie"},
    {"media/poster.jpg", "poster"},
    {"media/clip.mp4", "clip"},
    {"img/para.gif", "para"},
    {"img/t.gif", "t"},
    {"img/space.gif", "space"},
    {"img/caf\xC3\xA9.png", "cafe"},
    {"img/deep.gif", "deep"},
    {"img/two.gif", "two"},
    {"img/css-bg.gif", "css bg"},
    {"img/h1.png", "h1"},
    {"fonts/a.woff2", "font"},
    {"img/print.gif", "print"},
    {"img/never.gif", "never"},
};

// A folder of files by their exact names, as the server holds them.
using TRemote = std::map<std::string, std::string>;

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string Trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t\r\n\f");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n\f") + 1 - a);
}

std::string Unescaped(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// A reference found by the crawler: its value and whether it names a stylesheet.
struct TFound {
  std::string value;
  bool sheet = false;
};

// The references of CSS text, read apart from the program's own reading.
void CssRefs(std::string css, std::vector<TFound>& out) {
  css = std::regex_replace(css, std::regex(R"(/\*[\s\S]*?\*/)"), "");
  static const std::regex url(R"re([uU][rR][lL]\(\s*(["']?)([^"')]*?)\1\s*\))re");
  static const std::regex import(R"re(@import\s+(["'])([^"']*)\1)re", std::regex::icase);
  for (std::sregex_iterator it(css.begin(), css.end(), import), end; it != end; ++it)
    out.push_back({Trimmed((*it)[2]), true});
  for (std::sregex_iterator it(css.begin(), css.end(), url), end; it != end; ++it) {
    const std::size_t at = static_cast<std::size_t>(it->position());
    const bool imported = std::regex_search(css.substr(at > 12 ? at - 12 : 0, at > 12 ? 12 : at),
                                            std::regex(R"(@import\s*$)", std::regex::icase));
    out.push_back({Trimmed((*it)[2]), imported});
  }
}

// The references of a page, and its BASE HREF, read apart from the program's own reading.
std::vector<TFound> PageRefs(std::string html, std::string& base) {
  html = std::regex_replace(html, std::regex(R"(<!--[\s\S]*?-->)"), "");
  std::vector<TFound> out;
  static const std::regex style(R"(<style[^>]*>([\s\S]*?)</style)", std::regex::icase);
  for (std::sregex_iterator it(html.begin(), html.end(), style), end; it != end; ++it)
    CssRefs((*it)[1], out);
  static const std::regex tag(R"(<([a-zA-Z]+)([^>]*)>)");
  static const std::regex attr(R"re(([a-zA-Z-]+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re");
  for (std::sregex_iterator t(html.begin(), html.end(), tag), end; t != end; ++t) {
    const std::string name = Lower((*t)[1]);
    const std::string attrs = (*t)[2];
    std::map<std::string, std::string> values;
    for (std::sregex_iterator a(attrs.begin(), attrs.end(), attr); a != end; ++a)
      values.try_emplace(Lower((*a)[1]), (*a)[2].matched   ? (*a)[2].str()
                                         : (*a)[3].matched ? (*a)[3].str()
                                                           : (*a)[4].str());
    const auto has = [&](const char* k) { return values.count(k) > 0; };
    if (name == "base") {
      if (has("href") && base.empty()) base = Trimmed(values["href"]);
      continue;
    }
    const bool sheet =
        name == "link" && Lower(values["rel"]).find("stylesheet") != std::string::npos;
    for (const char* k : {"href", "src", "background"})
      if (has(k)) out.push_back({Trimmed(values[k]), sheet && std::string(k) == "href"});
    if (has("srcset") && (name == "img" || name == "source")) {
      std::string set = values["srcset"];
      for (std::size_t i = 0; i < set.size();) {
        i = set.find_first_not_of(" ,", i);
        if (i == std::string::npos) break;
        const std::size_t e = set.find(' ', i);
        out.push_back({set.substr(i, e - i)});
        i = set.find(',', e == std::string::npos ? set.size() : e);
        if (i == std::string::npos) break;
      }
    }
    if (name == "object" && has("data")) out.push_back({Trimmed(values["data"])});
    if (name == "video" && has("poster")) out.push_back({Trimmed(values["poster"])});
    if (has("style")) CssRefs(values["style"], out);
  }
  return out;
}

// Link resolved from Base (a path of the server, "/A.HTM"): a path, or empty for an address or
// a link to the page itself.
std::string Resolved(const std::string& base, const std::string& link) {
  if (link.rfind("//", 0) == 0 ||
      std::regex_search(link, std::regex(R"(^[a-zA-Z][a-zA-Z0-9+.-]*:)")))
    return {};
  const std::string file = link.substr(0, link.find_first_of("#?"));
  if (file.empty()) return {};
  std::string path = file[0] == '/' ? file : base.substr(0, base.rfind('/') + 1) + file;
  std::vector<std::string> names;
  for (std::size_t i = 1; i <= path.size();) {
    const std::size_t e = std::min(path.find('/', i), path.size());
    const std::string n = path.substr(i, e - i);
    if (n == "..") {
      if (!names.empty()) names.pop_back();
    } else if (n != "." && !(n.empty() && e < path.size())) {
      names.push_back(n);
    }
    i = e + 1;
  }
  std::string out;
  for (const std::string& n : names) out += "/" + n;
  return Unescaped(out);
}

// Crawls Remote from its home page; Broken gets each reference that reaches no file, as
// "FILE: LINK"; gives the names of the files reached.
std::set<std::string> Crawl(const TRemote& remote, const std::string& home,
                            std::vector<std::string>& broken) {
  std::set<std::string> reached = {home};
  std::deque<std::pair<std::string, bool>> todo = {{home, false}};
  while (!todo.empty()) {
    const auto [name, sheet] = todo.front();
    todo.pop_front();
    const std::string& bytes = remote.at(name);
    std::string base;
    std::vector<TFound> refs;
    const std::string lower = Lower(name);
    const bool page = lower.ends_with(".htm") || lower.ends_with(".html");
    if (sheet || lower.ends_with(".css"))
      CssRefs(bytes, refs);
    else if (page)
      refs = PageRefs(bytes, base);
    const std::string from = base.empty() ? "/" + name : Resolved("/" + name, base + "x");
    for (const TFound& ref : refs) {
      const std::string path = Resolved(from, ref.value);
      if (path.empty()) continue;
      if (path.rfind('/') != 0 || !remote.count(path.substr(1))) {
        broken.push_back(name + ": " + ref.value);
        continue;
      }
      if (reached.insert(path.substr(1)).second) todo.push_back({path.substr(1), ref.sheet});
    }
  }
  return reached;
}

class TPublishSite : public TPublishTest {
 protected:
  void SetUp() override {
    std::filesystem::remove_all(drive.Host("WEB"));
    for (const auto& [rel, bytes] : kFiles) drive.Write("WEB/" + rel, bytes);
    drive.Write("WEB/SITE.ZPJ", "1\r\nD:\\WEB\\index.htm\r\n");
    Settings(kSiteProject);
    Start();
  }

  // The remote folder after the upload: every listed file under its name.
  TRemote Remote() const {
    TIniFile ini("D:\\PRG\\pubwiz.ini");
    TRemote remote;
    const long count = std::stol(ini.ReadString("FileList", "FileCount", "0").str());
    for (long i = 1; i <= count; ++i) {
      const ShortString file = ini.ReadString("FileList", "File" + std::to_string(i), "");
      const std::string name = ExtractFileName(file.view()).str();
      EXPECT_FALSE(remote.count(name)) << name;
      remote[name] = ReadFile(HostPathOf(file.view()));
    }
    return remote;
  }

  static std::string ReadFile(const std::string& host) {
    std::ifstream f(host, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  static bool IsQuestion(const std::string& text) {
    return text.starts_with("Pages linked from the site are not in the project:\r\n");
  }
};

}  // namespace

// Yes to the question: the pages the site links to join the project, and the whole site works
// on the server: every reference resolves, every file is the one its page meant.
TEST_F(TPublishSite, EveryReferenceResolvesOnTheFlatCaseSensitiveServer) {
  Script().Answer(TMsgResult::Yes);
  Publish();
  const std::vector<std::string> messages = Script().Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(IsQuestion(messages[0])) << messages[0];
  EXPECT_NE(messages[0].find("D:\\WEB\\my page.htm"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("D:\\WEB\\sub\\two.htm"), std::string::npos) << messages[0];
  EXPECT_EQ(Project->PageCount(), 5);
  EXPECT_TRUE(Project->Modified());
  EXPECT_TRUE(UploaderRan());
  EXPECT_EQ(notPublished, std::vector<std::string>{});
  EXPECT_EQ(sheetMissing, std::vector<std::string>{});

  const TRemote remote = Remote();
  std::vector<std::string> broken;
  const std::set<std::string> reached = Crawl(remote, "INDEX.HTM", broken);
  EXPECT_EQ(broken, std::vector<std::string>{});
  // Every file of the site but the one only a comment names, each the file its page meant.
  std::set<std::string> want;
  for (const auto& [rel, bytes] : kFiles) {
    if (rel == "img/never.gif") continue;
    std::string name = rel.substr(rel.rfind('/') + 1);
    for (char& c : name)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    want.insert(name);
    const bool rewritten =
        rel.ends_with(".htm") || (rel.ends_with(".css") && rel != "css/plain.css");
    if (!rewritten && remote.count(name)) {
      EXPECT_EQ(remote.at(name), bytes) << rel;
    }
  }
  EXPECT_EQ(reached, want);
  // Stylesheets whose references change go up as copies; one that needs none as it is.
  for (const char* copy : {"SITE.CSS", "FONTS.CSS", "PRINT.CSS"})
    EXPECT_TRUE(drive.Exists(std::string("PRG/upl/") + copy)) << copy;
  EXPECT_FALSE(drive.Exists("PRG/upl/PLAIN.CSS"));
  EXPECT_EQ(drive.Read("PRG/upl/SITE.CSS"),
            "@import \"FONTS.CSS\";\r\nbody { background: url(CSS-BG.GIF) }\r\n"
            "h1 { background: url('H1.PNG') } /* url(../img/never.gif) */\r\n");
}

// No to the question publishes as before: the linked pages go up flat, and what only they reach
// is named in the summary, as is a stylesheet's missing file; Cancel stops before anything is
// written.
TEST_F(TPublishSite, NoPublishesWithoutThePagesAndCancelStops) {
  drive.Write("WEB/css/print.css", kFiles.at("css/print.css") + "h2 { background: url(gone.gif) }");
  Script().Answer(TMsgResult::Cancel);
  PublishWithoutSummary();
  ASSERT_EQ(Script().Messages().size(), 1u);
  EXPECT_EQ(Uploaded(), std::vector<std::string>{});
  EXPECT_FALSE(drive.Exists("PRG\\pubwiz.ini"));

  Script().Reset();
  Script().Answer(TMsgResult::No);
  Publish();
  EXPECT_EQ(Project->PageCount(), 1);
  EXPECT_FALSE(Project->Modified());
  EXPECT_EQ(Uploaded(),
            (std::vector<std::string>{"CAF\xC3\xA9.HTM", "DEEP.HTM", "FONTS.CSS", "INDEX.HTM",
                                      "MY PAGE.HTM", "PRINT.CSS", "SITE.CSS"}));
  EXPECT_EQ(sheetMissing, std::vector<std::string>{"print.css, line 2: gone.gif"});
  // Shown by their characters: the UTF-8 name's letter is the Windows-1252 byte it stands for.
  EXPECT_EQ(notPublished,
            (std::vector<std::string>{"D:\\WEB\\img\\space.gif   (my page.htm, line 1)",
                                      "D:\\WEB\\img\\caf\xE9.png   (caf\xE9.htm, line 1)",
                                      "D:\\WEB\\img\\deep.gif   (deep.htm, line 1)",
                                      "D:\\WEB\\sub\\two.htm   (deep.htm, line 1)",
                                      "D:\\WEB\\img\\two.gif   (two.htm, line 1)"}));
}
