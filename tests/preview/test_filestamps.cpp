// The files the preview served: which changes on the disk make them out of date.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "preview/engine/filestamps.h"

namespace fs = std::filesystem;

namespace {

// Each row of the table makes one change on the disk after a served picture has been noted, then
// asks the stamps whether anything noted is out of date. Write makes a missing file and empties an
// existing one before it writes, so one helper serves both for setting up a round and for the
// changes.
void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(FileStamps, TellWhenAServedFileChanged) {
  const fs::path dir = fs::temp_directory_path() / ("zendrel-stamps-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path pic = dir / "logo.gif", other = dir / "other.gif";
  const struct {
    const char* what;
    std::function<void()> change;
    bool changed;
  } cases[] = {
      {"untouched", [] {}, false},
      {"read again", [&] { std::ifstream(pic).get(); }, false},
      {"another file written", [&] { Write(other, "new"); }, false},
      {"overwritten, same size", [&] { Write(pic, "BBBB"); }, true},
      {"overwritten, other size", [&] { Write(pic, "BBBBBB"); }, true},
      {"replaced by renaming",
       [&] {
         // The new file holds the same four bytes as the noted one, so neither size nor contents
         // can give the replacement away.
         Write(other, "AAAA");
         fs::rename(other, pic);
       },
       true},
      {"deleted", [&] { fs::remove(pic); }, true},
  };
  for (const auto& c : cases) {
    // Each round starts by writing the picture afresh, which also brings it back after a row that
    // renamed over it or deleted it.
    Write(pic, "AAAA");
    TFileStamps stamps;
    stamps.Note(pic.string());
    // The file system's clock moves on in steps of a few milliseconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    c.change();
    EXPECT_EQ(stamps.AnyChanged(), c.changed) << c.what;
    // With nothing noted any more the answer is false, even in the round whose picture is gone.
    stamps.Clear();
    EXPECT_FALSE(stamps.AnyChanged()) << c.what;
  }
  fs::remove_all(dir);
}

}  // namespace
