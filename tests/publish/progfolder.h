#pragma once
// TProgFolder: the real programs in a folder of their own, as an installation beside its files
// (settings, upload folder, hand-off file) has them, with a site of generated pages beside it;
// the programs run as child processes without a display.

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

class TProgFolder {
 public:
  TProgFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zendrel-prog-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root = tmpl;
    std::filesystem::create_directories(root / "prog");
    std::filesystem::create_directories(root / "config");
  }
  ~TProgFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  TProgFolder(const TProgFolder&) = delete;
  TProgFolder& operator=(const TProgFolder&) = delete;

  // Puts the program file Exe into the folder, under its own name.
  std::filesystem::path AddProgram(const std::filesystem::path& exe) const {
    const std::filesystem::path to = root / "prog" / exe.filename();
    std::error_code ec;
    std::filesystem::create_hard_link(exe, to, ec);
    if (ec) std::filesystem::copy_file(exe, to);
    return to;
  }

  void Write(const std::string& rel, const std::string& bytes) const {
    const std::filesystem::path p = root / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Read(const std::filesystem::path& p) const {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  // A host path below the folder as a DOS path on drive Z:, the host's root.
  std::string Dos(const std::string& rel) const {
    std::string p = "Z:" + (root / rel).string();
    for (char& c : p)
      if (c == '/') c = '\\';
    return p;
  }
  // Every file of a folder below this one with its bytes.
  std::map<std::string, std::string> Files(const std::string& rel) const {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(root / rel, ec))
      files[e.path().filename().string()] = Read(e.path());
    return files;
  }

  // The command line that runs Args without a display, its config folder inside this one.
  std::vector<std::string> Command(const std::vector<std::string>& args) const {
    std::vector<std::string> cmd = {
        "/usr/bin/env",    "-u",
        "DISPLAY",         "-u",
        "WAYLAND_DISPLAY", "-u",
        "QT_QPA_PLATFORM", "XDG_CONFIG_HOME=" + (root / "config").string()};
    cmd.insert(cmd.end(), args.begin(), args.end());
    return cmd;
  }

  std::filesystem::path root;
};
