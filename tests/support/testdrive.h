#pragma once
// TTestDrive: maps drive D: to a fresh temporary folder for one test, and removes it after.

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/dospath.h"

class TTestDrive {
 public:
  TTestDrive() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zendrel-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root_ = tmpl;
    MapDrive('D', root_.string());
  }
  ~TTestDrive() {
    UnmapDrive('D');
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TTestDrive(const TTestDrive&) = delete;
  TTestDrive& operator=(const TTestDrive&) = delete;

  // The host folder behind D:.
  const std::filesystem::path& Root() const { return root_; }

  // Host path of a path below D:, written with "\" or "/" ("WEB\INDEX.HTM").
  std::filesystem::path Host(std::string_view rel) const {
    std::string r(rel);
    for (char& c : r)
      if (c == '\\') c = '/';
    return root_ / r;
  }

  // Writes a file below D: (folders made as needed) with exactly these bytes.
  void Write(std::string_view rel, std::string_view bytes) const {
    auto p = Host(rel);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // The bytes of a file below D:; empty when it cannot be read.
  std::string Read(std::string_view rel) const {
    std::ifstream f(Host(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  bool Exists(std::string_view rel) const { return std::filesystem::exists(Host(rel)); }

 private:
  std::filesystem::path root_;
};

// The names of the entries of a host folder in byte order, each followed by ";": what a test
// sees to tell that nothing else (no temporary file) is there.
inline std::string Listing(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string r;
  for (const std::string& n : names) r += n + ";";
  return r;
}
