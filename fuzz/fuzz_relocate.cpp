// Fuzzes RelocatePage: a page built from the input out of link-shaped pieces and raw bytes is
// written on a temporary drive D: that holds a few targets, then relocated to a destination
// the input picks, flat or not.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "text/relink.h"

namespace {

namespace fs = std::filesystem;

void Check(bool ok) {
  if (!ok) std::abort();
}

void WriteHost(const fs::path& p, std::string_view bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The drive D:, made once per run: the targets the pages link to and the folders written to.
// The path is never destroyed: the clean-up at exit is registered before the path is made, so
// it runs after the destructors of statics and must not find the path gone.
const fs::path& Drive() {
  static const fs::path* const root = [] {
    std::string tmpl = (fs::temp_directory_path() / "zendrel-fuzz-XXXXXX").string();
    Check(mkdtemp(tmpl.data()) != nullptr);
    for (const char* f : {"WEB/A.GIF", "WEB/Pics/b.gif", "WEB/SUB/C.HTM", "OTHER/D.GIF", "E.GIF"})
      WriteHost(fs::path(tmpl) / f, "x");
    fs::create_directories(fs::path(tmpl) / "UPL");
    fs::create_directories(fs::path(tmpl) / "WEB/SUB/DEEP");
    MapDrive('D', tmpl);
    std::atexit([] { fs::remove_all(Drive()); });
    return new fs::path(tmpl);
  }();
  return *root;
}

// Bytes below 0x60 pick a piece; the others stand for themselves.
constexpr std::string_view kPieces[] = {"<IMG SRC=\"",
                                        "<A HREF=\"",
                                        "<BODY BACKGROUND=\"",
                                        "\">",
                                        "\"",
                                        "<",
                                        ">",
                                        "<!--",
                                        "-->",
                                        "a.gif",
                                        "A.GIF",
                                        "pics/b.gif",
                                        "Pics/B.GIF",
                                        "\\PICS\\B.GIF",
                                        "sub/c.htm",
                                        "../",
                                        "../a.gif",
                                        "../../e.gif",
                                        "../other/d.gif",
                                        "file:///d|/web/a.gif",
                                        "FILE:///D|/OTHER/D.GIF",
                                        "mailto:x",
                                        "http://x/a.gif",
                                        "\r\n",
                                        " ",
                                        "=",
                                        "#top",
                                        "./",
                                        "/",
                                        "WEB/A.GIF",
                                        "C.HTM",
                                        "missing.gif"};

std::string Page(std::string_view in) {
  std::string page;
  for (char ch : in) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x60)
      page += kPieces[b % std::size(kPieces)];
    else
      page += ch;
  }
  return page;
}

constexpr const char* kSources[] = {"D:\\WEB\\P.HTM", "D:\\WEB\\SUB\\P.HTM"};
constexpr const char* kDests[] = {"D:\\UPL\\P.HTM", "D:\\WEB\\SUB\\DEEP\\Q.HTM", "D:\\Q.HTM",
                                  "D:\\WEB\\Q.HTM", "D:\\WEB\\P.HTM"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const fs::path& root = Drive();
  const unsigned pick = data[0];
  const char* src = kSources[pick & 1];
  const char* dest = kDests[(pick >> 1) % std::size(kDests)];
  const bool flat = (pick & 0x80) != 0;
  const std::string page =
      Page(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

  const fs::path srcHost = HostPathOf(src), destHost = HostPathOf(dest);
  WriteHost(srcHost, page);
  std::error_code ec;
  if (destHost != srcHost) fs::remove(destHost, ec);
  bool written = true, overflow = false;
  try {
    RelocatePage(src, dest, flat);
  } catch (const EIntOverflow&) {
    written = false;
    overflow = true;
  } catch (const EZenError&) {
    written = false;
  }
  const bool refused = page.size() > 65534 || page.find('\0') != std::string::npos;
  // A page that fits may still outgrow a text buffer while its links are rewritten longer.
  const bool outgrown = overflow && page.find('=') != std::string::npos;
  Check(written == !(refused || outgrown));
  if (written) {
    Check(FileGetDate(dest) == FileGetDate(src));
    // A page without an attribute value (each follows an "=") has nothing to rewrite.
    if (page.find('=') == std::string::npos) {
      std::ifstream f(destHost, std::ios::binary);
      Check(std::string(std::istreambuf_iterator<char>(f), {}) == page);
    }
  } else {
    Check(destHost == srcHost || !fs::exists(destHost));
  }
  (void)root;
  return 0;
}
